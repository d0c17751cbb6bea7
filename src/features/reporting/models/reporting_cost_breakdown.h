#pragma once

#include <optional>

namespace quorvalin {

// Costs of the approved orders of one report period, TRY without VAT. The total is carried as
// stored, never recomputed from the four parts.
struct ReportingCostBreakdown {
    double materialCostTry = 0;
    double productionLaborCostTry = 0;
    double assemblyLaborCostTry = 0;
    double shippingCostTry = 0;
    double totalCostTry = 0;

    // Any of the five amounts above 0.
    bool hasCostData() const;
    // The amount as a percentage of the four parts' sum (the total is not part of the base);
    // none when that sum is not above 0.
    std::optional<double> sharePercentOf(double amount) const;

    ReportingCostBreakdown combine(const ReportingCostBreakdown &other) const;

    bool operator==(const ReportingCostBreakdown &other) const = default;
};

} // namespace quorvalin
