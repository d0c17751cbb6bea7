#pragma once

#include "common/utils/local_date_time.h"
#include "features/reporting/models/reporting_cost_breakdown.h"
#include "features/reporting/models/reporting_material_volume_stats.h"
#include "features/reporting/models/reporting_production_delivery_stats.h"
#include "features/reporting/models/reporting_profitability_stats.h"
#include "platform/cloud/cloud_map.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace quorvalin {

// The figures of one report period: quotes, orders, conversion, revenue and costs (TRY without
// VAT), production and delivery. Company summaries are read from roll-up documents
// (fromFirestore); summaries of users who see only some records are aggregated on the device.
struct ReportingSummary {
    ReportingMaterialVolumeStats offers;
    ReportingMaterialVolumeStats orders;
    std::int64_t offersConverted = 0;
    ReportingCostBreakdown costBreakdown;
    double revenueExclVatTry = 0;
    double revenueWithCostExclVatTry = 0;
    std::int64_t ordersApproved = 0;
    std::int64_t ordersApprovedWithCost = 0;
    ReportingProductionDeliveryStats productionDelivery;
    // When the figures were last computed (UTC).
    std::optional<LocalDateTime> updatedAt;
    bool hasData = false;

    // Every figure 0, no time, no data.
    static ReportingSummary empty();
    // One roll-up document's data. Missing and null fields read 0; integers truncate toward zero;
    // negatives read 0; a value that is not a number throws TypeError. "updatedAt" may be a
    // cloud timestamp or ISO-8601 text (text that does not parse gives none).
    static ReportingSummary fromFirestore(const CloudMap &data);
    // Whether any of the figures that make a period worth showing is above 0 (not costs, not the
    // revenue with cost, not the approved-with-cost count, not the material volumes alone).
    static bool computeHasData(const ReportingSummary &summary);

    // Field by field sums; the later updatedAt; hasData of either.
    ReportingSummary combine(const ReportingSummary &other) const;
    // Empty for no summaries, the one unchanged, else combined left to right.
    static ReportingSummary combined(const std::vector<ReportingSummary> &summaries);

    // offersConverted clamped to 0 … the quote count.
    std::int64_t convertedOffersForDisplay() const;
    std::int64_t unconvertedOffers() const;
    bool showCostBreakdown() const;
    bool hasProfitabilityData() const;
    ReportingProfitabilityStats displayProfitability() const;
    bool showProfitabilitySection() const;

    bool operator==(const ReportingSummary &other) const = default;
};

} // namespace quorvalin
