/*
 * Builds a period's report summary from a roll-up document, merges several into one and derives
 * what the screen shows. The field readers turn missing and negative values into 0, so the sums
 * and comparisons work on plain non-negative numbers. Whether there is any data is settled once at
 * reading and afterwards merged, while the conversion and profitability figures are worked out at
 * each call from the stored fields.
 */
#include "features/reporting/models/reporting_summary.h"

#include "features/reporting/models/reporting_rollup_fields.h"

#include <algorithm>

namespace quorvalin {

ReportingSummary ReportingSummary::empty()
{
    return {};
}

ReportingSummary ReportingSummary::fromFirestore(const CloudMap &data)
{
    ReportingSummary summary;
    summary.offers = ReportingMaterialVolumeStats::fromFirestorePrefix(data, QStringLiteral("offers"));
    summary.orders = ReportingMaterialVolumeStats::fromFirestorePrefix(data, QStringLiteral("orders"));
    summary.offersConverted = ReportingRollupFields::readCount(data, QStringLiteral("offersConverted"));
    summary.costBreakdown.materialCostTry = ReportingRollupFields::readAmount(data, QStringLiteral("materialCostTry"));
    summary.costBreakdown.productionLaborCostTry = ReportingRollupFields::readAmount(data, QStringLiteral("productionLaborCostTry"));
    summary.costBreakdown.assemblyLaborCostTry = ReportingRollupFields::readAmount(data, QStringLiteral("assemblyLaborCostTry"));
    summary.costBreakdown.shippingCostTry = ReportingRollupFields::readAmount(data, QStringLiteral("shippingCostTry"));
    summary.costBreakdown.totalCostTry = ReportingRollupFields::readAmount(data, QStringLiteral("totalCostTry"));
    summary.revenueExclVatTry = ReportingRollupFields::readAmount(data, QStringLiteral("revenueExclVatTry"));
    summary.revenueWithCostExclVatTry = ReportingRollupFields::readAmount(data, QStringLiteral("revenueWithCostExclVatTry"));
    summary.ordersApproved = ReportingRollupFields::readCount(data, QStringLiteral("ordersApproved"));
    summary.ordersApprovedWithCost = ReportingRollupFields::readCount(data, QStringLiteral("ordersApprovedWithCost"));
    summary.productionDelivery = ReportingProductionDeliveryStats::fromFirestore(data);
    summary.updatedAt = ReportingRollupFields::readInstant(data, QStringLiteral("updatedAt"));
    // Must follow the reads above, since it looks at the fields already filled in.
    summary.hasData = computeHasData(summary);
    return summary;
}

bool ReportingSummary::computeHasData(const ReportingSummary &summary)
{
    const auto sideHasData = [](const ReportingMaterialVolumeStats &side) {
        // The material volumes are not looked at here, just the total volume and the counts.
        return side.count > 0 || side.totalVolumeM3 > 0 || side.stainlessCount > 0 || side.galvanizedCount > 0;
    };
    const ReportingProductionDeliveryStats &production = summary.productionDelivery;
    // Costs do not count: a document with nothing but costs has no data by this test, although
    // displayProfitability still passes its total on.
    return sideHasData(summary.offers) || sideHasData(summary.orders) || summary.offersConverted > 0 ||
           summary.revenueExclVatTry > 0 || summary.ordersApproved > 0 || production.ordersProducedCount > 0 ||
           production.ordersProducedVolumeM3 > 0 || production.ordersDeliveredCount > 0 ||
           production.ordersDeliveredVolumeM3 > 0;
}

ReportingSummary ReportingSummary::combine(const ReportingSummary &other) const
{
    ReportingSummary sum;
    sum.offers = offers.combine(other.offers);
    sum.orders = orders.combine(other.orders);
    sum.offersConverted = offersConverted + other.offersConverted;
    sum.costBreakdown = costBreakdown.combine(other.costBreakdown);
    sum.revenueExclVatTry = revenueExclVatTry + other.revenueExclVatTry;
    sum.revenueWithCostExclVatTry = revenueWithCostExclVatTry + other.revenueWithCostExclVatTry;
    sum.ordersApproved = ordersApproved + other.ordersApproved;
    sum.ordersApprovedWithCost = ordersApprovedWithCost + other.ordersApprovedWithCost;
    sum.productionDelivery = productionDelivery.combine(other.productionDelivery);
    // The later of the two times wins, and a missing one gives way to the other; with both missing
    // the result has none.
    if (!updatedAt)
        sum.updatedAt = other.updatedAt;
    else if (!other.updatedAt)
        sum.updatedAt = updatedAt;
    else
        sum.updatedAt = other.updatedAt->isAfter(*updatedAt) ? other.updatedAt : updatedAt;
    // Merged from the two flags instead of recomputed, so a flag set by hand on either side
    // survives.
    sum.hasData = hasData || other.hasData;
    return sum;
}

ReportingSummary ReportingSummary::combined(const std::vector<ReportingSummary> &summaries)
{
    if (summaries.empty())
        return empty();
    // Starting from the first summary returns a single one unchanged.
    ReportingSummary result = summaries.front();
    for (std::size_t index = 1; index < summaries.size(); ++index)
        result = result.combine(summaries[index]);
    return result;
}

std::int64_t ReportingSummary::convertedOffersForDisplay() const
{
    // Limits the shown conversions to the number of quotes: 7 converted out of 5 shows as 5. The
    // inner max keeps the upper bound from falling below 0, as std::clamp is undefined when its
    // bounds are reversed.
    return std::clamp<std::int64_t>(offersConverted, 0, std::max<std::int64_t>(offers.count, 0));
}

std::int64_t ReportingSummary::unconvertedOffers() const
{
    // Uses the limited number, so with a count of 0 or more the result cannot be negative: 7
    // converted out of 5 leaves 0, and 2 out of 5 leaves 3.
    return offers.count - convertedOffersForDisplay();
}

bool ReportingSummary::showCostBreakdown() const
{
    return costBreakdown.hasCostData();
}

bool ReportingSummary::hasProfitabilityData() const
{
    // One part above 0 is enough for the cost side, even when the stored total is 0.
    return costBreakdown.hasCostData() && revenueWithCostExclVatTry > 0;
}

ReportingProfitabilityStats ReportingSummary::displayProfitability() const
{
    ReportingProfitabilityStats stats;
    stats.revenueTry = revenueExclVatTry;
    stats.ordersApproved = ordersApproved;
    // Cost figures are passed on together with the revenue they belong to. With revenue 1000 from
    // 4 orders and no costed revenue, they stay 0, so the average revenue is 250 while profit and
    // margin are none.
    if (hasProfitabilityData()) {
        stats.revenueWithCostTry = revenueWithCostExclVatTry;
        // Can be 0 when just a part is stored; the profit and margin then stay none, because
        // hasProfitData needs a total above 0.
        stats.totalCostTry = costBreakdown.totalCostTry;
        stats.ordersApprovedWithCost = ordersApprovedWithCost;
    } else if (!(revenueExclVatTry > 0) && ordersApproved <= 0) {
        // Costs without any approved revenue are still shown.
        stats.totalCostTry = costBreakdown.totalCostTry;
    }
    return stats;
}

bool ReportingSummary::showProfitabilitySection() const
{
    // Asks the prepared figures, not the raw ones, so the section appears exactly when they hold
    // revenue, a total cost or an approved order.
    return displayProfitability().hasData();
}

} // namespace quorvalin
