/*
 * Maps a period and its summary to the id and fields of a stored roll-up, and reads the update
 * stamp back from one. documentId and encode both take the type name from periodTypeName, so the
 * id and the periodType field agree and other period types are refused in both. The stamp written
 * by encode is what storedUpdatedAt returns later, when a writer decides whether its figures may
 * replace the stored ones.
 */
#include "features/reporting/server/reporting_rollup_document.h"

#include "features/reporting/models/reporting_rollup_fields.h"
#include "platform/errors/state_error.h"

namespace quorvalin::ReportingRollupDocument {

namespace {

// Writes the six volume fields under a shared prefix: "offers" gives offersCount,
// offersTotalVolumeM3 and so on. The names are part of the stored format, so a changed suffix here
// would no longer match documents already written.
void putVolumes(CloudMap &data, const QString &prefix, const ReportingMaterialVolumeStats &stats)
{
    data.insert(prefix + QStringLiteral("Count"), CloudValue(stats.count));
    data.insert(prefix + QStringLiteral("TotalVolumeM3"), CloudValue(stats.totalVolumeM3));
    data.insert(prefix + QStringLiteral("StainlessCount"), CloudValue(stats.stainlessCount));
    data.insert(prefix + QStringLiteral("StainlessVolumeM3"), CloudValue(stats.stainlessVolumeM3));
    data.insert(prefix + QStringLiteral("GalvanizedCount"), CloudValue(stats.galvanizedCount));
    data.insert(prefix + QStringLiteral("GalvanizedVolumeM3"), CloudValue(stats.galvanizedVolumeM3));
}

} // namespace

QString periodTypeName(const ReportingPeriod &period)
{
    switch (period.type()) {
    case ReportingPeriodType::Week:
        return QStringLiteral("week");
    case ReportingPeriodType::Month:
        return QStringLiteral("month");
    case ReportingPeriodType::Year:
    case ReportingPeriodType::Custom:
        break;
    }
    // Throwing keeps a year or custom period from getting an id or a document. Callers must pass
    // week or month periods.
    throw StateError(QStringLiteral("Only week and month periods have roll-up documents."));
}

QString documentId(const ReportingPeriod &period)
{
    return periodTypeName(period) + QLatin1Char('_') + period.key();
}

CloudMap encode(const ReportingSummary &summary, const ReportingPeriod &period, CloudTimestamp updatedAt)
{
    CloudMap data;
    // Evaluated first, so an unsupported period throws before any field is filled.
    data.insert(QStringLiteral("periodType"), periodTypeName(period));
    data.insert(QStringLiteral("periodKey"), period.key());
    putVolumes(data, QStringLiteral("offers"), summary.offers);
    putVolumes(data, QStringLiteral("orders"), summary.orders);
    data.insert(QStringLiteral("offersConverted"), CloudValue(summary.offersConverted));
    data.insert(QStringLiteral("revenueExclVatTry"), CloudValue(summary.revenueExclVatTry));
    data.insert(QStringLiteral("revenueWithCostExclVatTry"), CloudValue(summary.revenueWithCostExclVatTry));
    data.insert(QStringLiteral("ordersApproved"), CloudValue(summary.ordersApproved));
    data.insert(QStringLiteral("ordersApprovedWithCost"), CloudValue(summary.ordersApprovedWithCost));
    const ReportingCostBreakdown &costs = summary.costBreakdown;
    data.insert(QStringLiteral("materialCostTry"), CloudValue(costs.materialCostTry));
    data.insert(QStringLiteral("productionLaborCostTry"), CloudValue(costs.productionLaborCostTry));
    data.insert(QStringLiteral("assemblyLaborCostTry"), CloudValue(costs.assemblyLaborCostTry));
    data.insert(QStringLiteral("shippingCostTry"), CloudValue(costs.shippingCostTry));
    data.insert(QStringLiteral("totalCostTry"), CloudValue(costs.totalCostTry));
    const ReportingProductionDeliveryStats &made = summary.productionDelivery;
    data.insert(QStringLiteral("ordersProducedCount"), CloudValue(made.ordersProducedCount));
    data.insert(QStringLiteral("ordersProducedVolumeM3"), CloudValue(made.ordersProducedVolumeM3));
    data.insert(QStringLiteral("ordersDeliveredCount"), CloudValue(made.ordersDeliveredCount));
    data.insert(QStringLiteral("ordersDeliveredVolumeM3"), CloudValue(made.ordersDeliveredVolumeM3));
    // Holds the commit time handed in by the caller, not the time of writing. The comparison of
    // stored and new roll-ups relies on that.
    data.insert(QStringLiteral("updatedAt"), CloudValue(updatedAt));
    return data;
}

// An empty result lets the writer replace the document, since there is no stamp to compare. The
// instant is carried over in microseconds, the unit in which stamps are compared.
std::optional<CloudTimestamp> storedUpdatedAt(const CloudMap &data)
{
    const std::optional<LocalDateTime> at = ReportingRollupFields::readInstant(data, QStringLiteral("updatedAt"));
    if (!at)
        return std::nullopt;
    return CloudTimestamp(at->microsecondsSinceEpoch());
}

} // namespace quorvalin::ReportingRollupDocument
