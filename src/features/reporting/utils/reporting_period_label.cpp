#include "features/reporting/utils/reporting_period_label.h"

namespace quorvalin::ReportingPeriodLabel {

QString primary(const ReportingPeriod &period)
{
    return period.key();
}

std::optional<QString> secondary(const ReportingPeriod &)
{
    return std::nullopt;
}

} // namespace quorvalin::ReportingPeriodLabel
