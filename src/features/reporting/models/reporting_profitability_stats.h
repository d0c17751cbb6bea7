#pragma once

#include <cstdint>
#include <optional>

namespace quorvalin {

// The money figures of one period prepared for display (ReportingSummary::displayProfitability).
struct ReportingProfitabilityStats {
    double revenueTry = 0;
    double revenueWithCostTry = 0;
    double totalCostTry = 0;
    std::int64_t ordersApproved = 0;
    std::int64_t ordersApprovedWithCost = 0;

    // Revenue above 0, or total cost above 0, or at least one approved order.
    bool hasData() const;
    // Revenue with cost and total cost both above 0.
    bool hasProfitData() const;
    std::optional<double> averageRevenueTry() const;
    std::optional<double> averageProfitTry() const;
    std::optional<double> grossMarginPercent() const;

    bool operator==(const ReportingProfitabilityStats &other) const = default;
};

} // namespace quorvalin
