#include "features/reporting/utils/reporting_chart_axis.h"

namespace quorvalin::ReportingChartAxis {

ReportingChartAxisRange rangeFor(double)
{
    return {};
}

double niceCeil(double)
{
    return 1;
}

} // namespace quorvalin::ReportingChartAxis
