/*
 * Sums, tests and scales the cost amounts of a report period, where the percentage base comes from
 * the four parts while the stored total is carried along on its own.
 */
#include "features/reporting/models/reporting_cost_breakdown.h"

namespace quorvalin {

bool ReportingCostBreakdown::hasCostData() const
{
    return materialCostTry > 0 || productionLaborCostTry > 0 || assemblyLaborCostTry > 0 || shippingCostTry > 0 ||
           totalCostTry > 0;
}

std::optional<double> ReportingCostBreakdown::sharePercentOf(double amount) const
{
    // Parts of 60, 20, 10 and 10 give a base of 100, so 60 is 60 percent.
    const double base = materialCostTry + productionLaborCostTry + assemblyLaborCostTry + shippingCostTry;
    // Written as a negation so that a NaN base is refused too, not just zero.
    if (!(base > 0))
        return std::nullopt;
    return amount / base * 100;
}

ReportingCostBreakdown ReportingCostBreakdown::combine(const ReportingCostBreakdown &other) const
{
    ReportingCostBreakdown sum;
    sum.materialCostTry = materialCostTry + other.materialCostTry;
    sum.productionLaborCostTry = productionLaborCostTry + other.productionLaborCostTry;
    sum.assemblyLaborCostTry = assemblyLaborCostTry + other.assemblyLaborCostTry;
    sum.shippingCostTry = shippingCostTry + other.shippingCostTry;
    // Added from the stored totals, so a total that differs from its parts keeps that difference.
    sum.totalCostTry = totalCostTry + other.totalCostTry;
    return sum;
}

} // namespace quorvalin
