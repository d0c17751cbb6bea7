/*
 * Reads the produced and delivered figures of a roll-up document and adds two such sets, as
 * ReportingSummary does when it loads and combines periods.
 */
#include "features/reporting/models/reporting_production_delivery_stats.h"

#include "features/reporting/models/reporting_rollup_fields.h"

namespace quorvalin {

ReportingProductionDeliveryStats ReportingProductionDeliveryStats::fromFirestore(const CloudMap &data)
{
    // The fields lie at the top level of the same document as the quote, order and money figures,
    // so the whole map is passed in. Missing, null and negative values read 0, which leaves the
    // sums below without negative terms.
    ReportingProductionDeliveryStats stats;
    stats.ordersProducedCount = ReportingRollupFields::readCount(data, QStringLiteral("ordersProducedCount"));
    stats.ordersProducedVolumeM3 = ReportingRollupFields::readAmount(data, QStringLiteral("ordersProducedVolumeM3"));
    stats.ordersDeliveredCount = ReportingRollupFields::readCount(data, QStringLiteral("ordersDeliveredCount"));
    stats.ordersDeliveredVolumeM3 = ReportingRollupFields::readAmount(data, QStringLiteral("ordersDeliveredVolumeM3"));
    return stats;
}

ReportingProductionDeliveryStats ReportingProductionDeliveryStats::combine(const ReportingProductionDeliveryStats &other) const
{
    ReportingProductionDeliveryStats sum;
    sum.ordersProducedCount = ordersProducedCount + other.ordersProducedCount;
    sum.ordersProducedVolumeM3 = ordersProducedVolumeM3 + other.ordersProducedVolumeM3;
    sum.ordersDeliveredCount = ordersDeliveredCount + other.ordersDeliveredCount;
    sum.ordersDeliveredVolumeM3 = ordersDeliveredVolumeM3 + other.ordersDeliveredVolumeM3;
    return sum;
}

} // namespace quorvalin
