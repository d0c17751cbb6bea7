#include "features/reporting/models/reporting_period_resolver.h"

namespace quorvalin::ReportingPeriodResolver {

ReportingPeriod resolve(const LocalDateTime &, ReportingPeriodType type)
{
    return ReportingPeriod(type, {}, {}, {}, {}, {});
}

ReportingPeriod resolveCustomRange(const QDate &, const QDate &)
{
    return ReportingPeriod(ReportingPeriodType::Custom, {}, {}, {}, {}, {});
}

ReportingPeriod next(const ReportingPeriod &period)
{
    return period;
}

ReportingPeriod previous(const ReportingPeriod &period)
{
    return period;
}

} // namespace quorvalin::ReportingPeriodResolver
