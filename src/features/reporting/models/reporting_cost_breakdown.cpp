#include "features/reporting/models/reporting_cost_breakdown.h"

namespace quorvalin {

bool ReportingCostBreakdown::hasCostData() const
{
    return false;
}

std::optional<double> ReportingCostBreakdown::sharePercentOf(double) const
{
    return std::nullopt;
}

ReportingCostBreakdown ReportingCostBreakdown::combine(const ReportingCostBreakdown &) const
{
    return *this;
}

} // namespace quorvalin
