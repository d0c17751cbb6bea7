#pragma once

namespace quorvalin {

// The value axis of a line chart: from 0 to `max`, in three equal steps of the 1-2-5 series.
struct ReportingChartAxisRange {
    double max = 3;
    bool operator==(const ReportingChartAxisRange &other) const = default;
};

namespace ReportingChartAxis {

ReportingChartAxisRange rangeFor(double largestValue);
// The smallest of 1, 2, 5 or 10 times a power of ten at or above x; 1 for x not above 0.
double niceCeil(double x);

} // namespace ReportingChartAxis

} // namespace quorvalin
