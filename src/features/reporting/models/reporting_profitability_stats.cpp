#include "features/reporting/models/reporting_profitability_stats.h"

namespace quorvalin {

bool ReportingProfitabilityStats::hasData() const
{
    return false;
}

bool ReportingProfitabilityStats::hasProfitData() const
{
    return false;
}

std::optional<double> ReportingProfitabilityStats::averageRevenueTry() const
{
    return std::nullopt;
}

std::optional<double> ReportingProfitabilityStats::averageProfitTry() const
{
    return std::nullopt;
}

std::optional<double> ReportingProfitabilityStats::grossMarginPercent() const
{
    return std::nullopt;
}

} // namespace quorvalin
