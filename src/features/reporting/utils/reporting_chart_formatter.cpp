#include "features/reporting/utils/reporting_chart_formatter.h"

namespace quorvalin::ReportingChartFormatter {

QString periodLabel(const ReportingPeriod &period)
{
    return period.key();
}

} // namespace quorvalin::ReportingChartFormatter
