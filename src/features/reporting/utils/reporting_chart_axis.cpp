/*
 * Picks a line chart's top value by rounding a third of the largest value up to a round step.
 */
#include "features/reporting/utils/reporting_chart_axis.h"

#include <cmath>

namespace quorvalin::ReportingChartAxis {

ReportingChartAxisRange rangeFor(double largestValue)
{
    // Written as a negation so that NaN also gets the default range.
    if (!(largestValue > 0))
        return {};
    // For 100 the third is 33.3, the step 50 and the top 150.
    return {3 * niceCeil(largestValue / 3)};
}

double niceCeil(double x)
{
    if (!(x > 0) || !std::isfinite(x))
        return 1;
    const double magnitude = std::pow(10.0, std::floor(std::log10(x)));
    const double n = x / magnitude;
    if (n <= 1)
        return magnitude;
    if (n <= 2)
        return 2 * magnitude;
    if (n <= 5)
        return 5 * magnitude;
    return 10 * magnitude;
}

} // namespace quorvalin::ReportingChartAxis
