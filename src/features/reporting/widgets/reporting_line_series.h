#pragma once

#include <QColor>

#include <vector>

namespace quorvalin {

// One line of a line chart: one value per x-axis label, in the labels' order.
struct ReportingLineSeries {
    std::vector<double> values;
    QColor color;
    // The area under the line is tinted.
    bool filled = false;

    bool operator==(const ReportingLineSeries &other) const = default;
};

} // namespace quorvalin
