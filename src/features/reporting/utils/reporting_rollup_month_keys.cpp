#include "features/reporting/utils/reporting_rollup_month_keys.h"

namespace quorvalin::ReportingRollupMonthKeys {

QStringList overlapping(const ReportingPeriod &)
{
    return {};
}

} // namespace quorvalin::ReportingRollupMonthKeys
