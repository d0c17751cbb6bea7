/*
 * Derives averages and the margin from the figures that ReportingSummary::displayProfitability
 * prepares, giving none where a divisor or an input is not above 0.
 */
#include "features/reporting/models/reporting_profitability_stats.h"

namespace quorvalin {

bool ReportingProfitabilityStats::hasData() const
{
    return revenueTry > 0 || totalCostTry > 0 || ordersApproved >= 1;
}

bool ReportingProfitabilityStats::hasProfitData() const
{
    return revenueWithCostTry > 0 && totalCostTry > 0;
}

std::optional<double> ReportingProfitabilityStats::averageRevenueTry() const
{
    if (ordersApproved <= 0 || !(revenueTry > 0))
        return std::nullopt;
    // Divides by all approved orders, whereas the profit below divides by those with cost.
    return revenueTry / double(ordersApproved);
}

std::optional<double> ReportingProfitabilityStats::averageProfitTry() const
{
    if (ordersApprovedWithCost <= 0 || !hasProfitData())
        return std::nullopt;
    // Negative when the costs exceed the revenue.
    return (revenueWithCostTry - totalCostTry) / double(ordersApprovedWithCost);
}

std::optional<double> ReportingProfitabilityStats::grossMarginPercent() const
{
    if (!hasProfitData())
        return std::nullopt;
    // Revenue 1000 and cost 750 give 25 percent.
    return (revenueWithCostTry - totalCostTry) / revenueWithCostTry * 100;
}

} // namespace quorvalin
