/*
 * Builds the maps for partial writes of an order, each limited to one group of fields so that the
 * rest of the stored order is not named in the patch. A missing optional value becomes the
 * delete-field marker instead of being left out, since a key that is left out would keep its old
 * stored value. The production and assembly patches are put together by hand from the order, while
 * the revision patch copies its values from the full encoded order.
 */
#include "features/orders/utils/order_field_patches.h"

#include "features/orders/repositories/firestore_order_repository_mapping.h"
#include "platform/cloud/cloud_timestamp.h"

namespace quorvalin::OrderFieldPatches {

namespace {

// An empty list gives an empty array and not a delete marker, so the key remains in the patch with
// no entries.
CloudArray patchTexts(const QStringList &texts)
{
    CloudArray array;
    array.reserve(size_t(texts.size()));
    for (const QString &text : texts)
        array.emplace_back(text);
    return array;
}

// The instant is passed on in microseconds since the epoch, with no rounding here.
CloudValue patchInstant(const std::optional<LocalDateTime> &value)
{
    if (!value)
        return CloudValue::deleteField();
    return CloudTimestamp(value->microsecondsSinceEpoch());
}

} // namespace

CloudMap productionStages(const Order &order)
{
    // Runs and entries keep the order's sequence, and both arrays are sized up front because their
    // lengths are known.
    CloudArray runs;
    runs.reserve(order.productionRuns().size());
    for (const OrderProductionPipelineRun &run : order.productionRuns())
        runs.emplace_back(run.toJson());
    CloudArray entries;
    entries.reserve(order.completedProductionStages().size());
    for (const OrderProductionStageEntry &entry : order.completedProductionStages())
        entries.emplace_back(entry.toJson());
    CloudMap patch;
    patch.insert(QStringLiteral("productionRuns"), std::move(runs));
    patch.insert(QStringLiteral("completedProductionStages"), std::move(entries));
    // The count comes from the same list as the entries in this patch: three completed stages
    // write three entries and the number 3. Writing one without the other would let the stored
    // pair disagree.
    patch.insert(QStringLiteral("completedProductionStageCount"), order.completedProductionStages().size());
    patch.insert(QStringLiteral("productionStageSnapshot"), patchTexts(order.productionStageSnapshot()));
    return patch;
}

CloudMap assemblyPlan(const Order &order)
{
    CloudMap patch;
    patch.insert(QStringLiteral("plannedAssemblyDate"), patchInstant(order.plannedAssemblyDate()));
    patch.insert(QStringLiteral("plannedAssemblyDateKeys"), patchTexts(order.plannedAssemblyDateKeys()));
    patch.insert(QStringLiteral("plannedAssemblyDateAssignedAt"), patchInstant(order.plannedAssemblyDateAssignedAt()));
    const std::optional<QString> &assigner = order.plannedAssemblyDateAssignedByUserId();
    // Clearing the assigner removes the field, so an unassigned plan does not hold an empty user
    // id.
    patch.insert(QStringLiteral("plannedAssemblyDateAssignedByUserId"), assigner ? CloudValue(*assigner) : CloudValue::deleteField());
    patch.insert(QStringLiteral("assemblyPlanSortAt"), patchInstant(order.assemblyPlanSortAt()));
    return patch;
}

// Uses the same key and value rule as assemblyPlan, so an order without a sort instant has the
// field deleted here too.
CloudMap assemblyPlanSortAt(const Order &order)
{
    CloudMap patch;
    patch.insert(QStringLiteral("assemblyPlanSortAt"), patchInstant(order.assemblyPlanSortAt()));
    return patch;
}

// The list is built on the first call and shared by reference afterwards. Its names must match
// those that encodeOrder writes: a key that the stored form does not contain is turned into a
// delete marker by revision().
const QStringList &revisionKeys()
{
    static const QStringList keys = {
        QStringLiteral("activeRevisionNumber"), QStringLiteral("activeSourceOfferId"),
        QStringLiteral("activeProductionRevisionNumber"), QStringLiteral("productionRuns"),
        QStringLiteral("productionStageSnapshot"), QStringLiteral("completedProductionStages"),
        QStringLiteral("completedProductionStageCount"), QStringLiteral("sourceOfferNumber"),
        QStringLiteral("sourceOfferDate"), QStringLiteral("sourceOfferCurrency"),
        QStringLiteral("sourceOfferIsVatFree"), QStringLiteral("sourceOfferUnitPriceExclVat"),
        QStringLiteral("sourceOfferUnitPriceInclVat"), QStringLiteral("sourceOfferIsShippingExcluded"),
        QStringLiteral("sourceOfferIsAssemblyExcluded"), QStringLiteral("sourceOfferPaymentType"),
        QStringLiteral("sourceOfferExchangeRate"), QStringLiteral("thicknessSnapshot"),
        QStringLiteral("aFull"), QStringLiteral("aHalf"), QStringLiteral("bFull"), QStringLiteral("bHalf"),
        QStringLiteral("hFull"), QStringLiteral("hHalf"), QStringLiteral("isStainless"), QStringLiteral("isOfficial"),
        QStringLiteral("hasModuleConfiguration"), QStringLiteral("legacyLengthM"), QStringLiteral("legacyWidthM"),
        QStringLiteral("legacyHeightM"), QStringLiteral("volume"), QStringLiteral("material"),
    };
    return keys;
}

CloudMap revision(const Order &order)
{
    // Taken from the whole stored form, so that each field is written exactly as a save would.
    const CloudMap stored = FirestoreOrderRepositoryMapping::encodeOrder(order);
    CloudMap patch;
    // Walks the key list and not the stored form, so absent fields are noticed and fields outside
    // the list are never written. If the stored form has volume but no legacyLengthM, the patch
    // carries the volume and a delete marker for legacyLengthM, which clears a length left from
    // the previous configuration.
    for (const QString &key : revisionKeys()) {
        const CloudValue *value = stored.find(key);
        patch.insert(key, value ? *value : CloudValue::deleteField());
    }
    return patch;
}

} // namespace quorvalin::OrderFieldPatches
