/*
 * Converts an order to the map kept in the cloud and back. Writing leaves out many values that are
 * none, empty or equal to the reader's default, and reading supplies those defaults, so the
 * conditions in one direction and the fallbacks in the other must be changed together. Reading
 * also accepts older layouts, where the work order number, completed stages and production runs
 * are derived from other keys. Those derived values build on one another: the stage snapshot feeds
 * the completed stages, and both feed the runs.
 */
#include "features/orders/models/order_json.h"

#include "features/orders/models/order_json_fields.h"
#include "platform/errors/type_error.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace quorvalin {

namespace {

constexpr const char *kOrderRecord = "Order";

// Keeps the order of the texts. The callers here check for an empty list first and then write no
// key at all.
CloudArray orderTextArray(const QStringList &texts)
{
    CloudArray array;
    array.reserve(size_t(texts.size()));
    for (const QString &text : texts)
        array.emplace_back(text);
    return array;
}

// A value of none leaves the key out rather than writing a null. A text that is present but empty
// is still written, so the two states stay distinct in the map.
void insertOrderText(CloudMap &map, const char *key, const std::optional<QString> &value)
{
    if (value)
        map.insert(QLatin1String(key), *value);
}

// Dates are stored as ISO 8601 text, not as a date type of their own.
void insertOrderDate(CloudMap &map, const char *key, const std::optional<LocalDateTime> &value)
{
    if (value)
        map.insert(QLatin1String(key), value->toIso8601());
}

// For values the map takes unconverted: integers, reals and bools. Presence decides, not the
// value, so a sourceOfferIsVatFree of false is stored as false while none leaves no key.
template <typename T> void insertOrderOptional(CloudMap &map, const char *key, const std::optional<T> &value)
{
    if (value)
        map.insert(QLatin1String(key), *value);
}

// "workOrderNumber" as a number (a whole real included), else the first number of the legacy
// "workOrderNumbers" list.
std::optional<std::int64_t> readWorkOrderNumber(const CloudMap &map)
{
    const CloudValue *number = map.find(QStringLiteral("workOrderNumber"));
    // A value of another type, such as a text, is not an error here; it falls through to the
    // legacy list.
    if (number && number->isNumber())
        return number->toInteger();
    const CloudValue *legacy = map.find(QStringLiteral("workOrderNumbers"));
    // A legacy key that is missing, not a list or empty means the order has no number.
    if (!legacy || !legacy->isArray() || legacy->toArray().empty())
        return std::nullopt;
    const CloudValue &first = legacy->toArray().front();
    // Only the first element is examined: a list of 7 and "x" gives 7, while "x" and 7 throws,
    // even though a number follows.
    if (!first.isNumber())
        throw TypeError(QStringLiteral("Order field \"workOrderNumbers\" does not begin with a number."));
    return first.toInteger();
}

// Stage entries of a list (non-maps dropped), else the legacy count of leading snapshot labels.
std::vector<OrderProductionStageEntry> readCompletedStages(const CloudMap &map, const QStringList &snapshot)
{
    std::vector<OrderProductionStageEntry> entries;
    const CloudValue *list = map.find(QStringLiteral("completedProductionStages"));
    // The list wins whenever it is present, even when it is empty or all its elements are dropped;
    // the legacy count is then not read.
    if (list && list->isArray()) {
        for (const CloudValue &element : list->toArray()) {
            if (element.isMap())
                entries.push_back(OrderProductionStageEntry::fromJson(element.toMap()));
        }
        return entries;
    }
    const std::int64_t count =
        OrderJsonFields::optionalInteger(map, QStringLiteral("completedProductionStageCount"), kOrderRecord).value_or(0);
    // The cap keeps the index inside the snapshot: a count of 5 with 3 labels gives 3 entries. A
    // missing count is 0, and a negative one makes the loop end at once, so both give no entries.
    const std::int64_t taken = std::min<std::int64_t>(count, snapshot.size());
    for (std::int64_t index = 0; index < taken; ++index) {
        // A bare count tells nothing but how many stages were done, so only the label is set and
        // the other fields keep their defaults.
        OrderProductionStageEntry::Fields fields;
        fields.stageLabel = snapshot.at(int(index));
        entries.emplace_back(std::move(fields));
    }
    return entries;
}

// Runs of a list (non-maps dropped), else one run of revision 0 made from the mirror fields
// when they hold anything.
std::vector<OrderProductionPipelineRun> readRuns(const CloudMap &map, const QStringList &snapshot,
                                                 const std::vector<OrderProductionStageEntry> &completed)
{
    std::vector<OrderProductionPipelineRun> runs;
    const CloudValue *list = map.find(QStringLiteral("productionRuns"));
    // As with the stages, a list that is present decides alone, and an empty one gives no runs.
    // Since toJson writes no key for empty runs, an order saved with a snapshot but without runs
    // reads back with one run made from it.
    if (list && list->isArray()) {
        for (const CloudValue &element : list->toArray()) {
            if (element.isMap())
                runs.push_back(OrderProductionPipelineRun::fromJson(element.toMap()));
        }
        return runs;
    }
    // With neither labels nor completed stages there is nothing to build a run from, so the result
    // stays empty.
    if (snapshot.isEmpty() && completed.empty())
        return runs;
    OrderProductionPipelineRun::Fields fields;
    // The run gets copies of the order's own lists; changing the order's lists later does not
    // change the run.
    fields.stageSnapshot = snapshot;
    fields.completedStages = completed;
    runs.emplace_back(std::move(fields));
    return runs;
}

std::optional<ResolvedThicknessSnapshot> readThicknessSnapshot(const CloudMap &map)
{
    const CloudValue *value = map.find(QStringLiteral("thicknessSnapshot"));
    // A missing key or a value that is not a map reads as none instead of failing the whole order.
    if (!value || !value->isMap())
        return std::nullopt;
    return ResolvedThicknessSnapshot::tryParse(value->toJson());
}

// Gives the raw text of a key whose value is a stored name. The caller turns it into an enum, and
// so decides what a missing text means.
std::optional<QString> readVocabularyText(const CloudMap &map, const char *key)
{
    return OrderJsonFields::optionalText(map, QLatin1String(key), kOrderRecord);
}

} // namespace

// Writes the keys in three ways: some unconditionally, some only when the optional holds a value,
// and some only when the value differs from what fromJson assumes for a missing key. Moving a key
// from one way to another changes what older or newer maps read as.
CloudMap OrderJson::toJson(const Order &order)
{
    const Order::Fields &f = order.fields();
    CloudMap map;
    // Room for all keys at once: at most 67 can be written below.
    map.reserve(72);
    map.insert(QStringLiteral("id"), f.id);
    insertOrderOptional(map, "workOrderNumber", f.workOrderNumber);
    // 1 is what fromJson assumes when the key is missing, so it is not stored. Unit 2 of 3 writes
    // both keys with 2 and 3, while a single unit writes neither. A value of 0 or less is also
    // left out and so reads back as 1.
    if (f.sourceOfferUnitIndex > 1)
        map.insert(QStringLiteral("sourceOfferUnitIndex"), f.sourceOfferUnitIndex);
    if (f.sourceOfferQuantity > 1)
        map.insert(QStringLiteral("sourceOfferQuantity"), f.sourceOfferQuantity);
    map.insert(QStringLiteral("sourceOfferId"), f.sourceOfferId);
    map.insert(QStringLiteral("sourceOfferNumber"), f.sourceOfferNumber);
    insertOrderDate(map, "sourceOfferDate", f.sourceOfferDate);
    insertOrderText(map, "sourceOfferCurrency", f.sourceOfferCurrency);
    insertOrderOptional(map, "sourceOfferIsVatFree", f.sourceOfferIsVatFree);
    insertOrderOptional(map, "sourceOfferUnitPriceExclVat", f.sourceOfferUnitPriceExclVat);
    insertOrderOptional(map, "sourceOfferUnitPriceInclVat", f.sourceOfferUnitPriceInclVat);
    insertOrderOptional(map, "sourceOfferIsShippingExcluded", f.sourceOfferIsShippingExcluded);
    insertOrderOptional(map, "sourceOfferIsAssemblyExcluded", f.sourceOfferIsAssemblyExcluded);
    insertOrderText(map, "sourceOfferPaymentType", f.sourceOfferPaymentType);
    insertOrderOptional(map, "sourceOfferExchangeRate", f.sourceOfferExchangeRate);
    // The snapshot has its own JSON form, so it is converted to a cloud value here and back to
    // JSON in readThicknessSnapshot.
    if (f.thicknessSnapshot)
        map.insert(QStringLiteral("thicknessSnapshot"), CloudValue::fromJson(f.thicknessSnapshot->toJson()));
    map.insert(QStringLiteral("customerTitle"), f.customerTitle);
    map.insert(QStringLiteral("city"), f.city);
    map.insert(QStringLiteral("contactName"), f.contactName);
    map.insert(QStringLiteral("contactPhone"), f.contactPhone);
    map.insert(QStringLiteral("aFull"), f.aFull);
    map.insert(QStringLiteral("aHalf"), f.aHalf);
    map.insert(QStringLiteral("bFull"), f.bFull);
    map.insert(QStringLiteral("bHalf"), f.bHalf);
    map.insert(QStringLiteral("hFull"), f.hFull);
    map.insert(QStringLiteral("hHalf"), f.hHalf);
    map.insert(QStringLiteral("isStainless"), f.isStainless);
    map.insert(QStringLiteral("isOfficial"), f.isOfficial);
    // Must be written even when false, because a missing key reads as true.
    map.insert(QStringLiteral("hasModuleConfiguration"), f.hasModuleConfiguration);
    insertOrderOptional(map, "legacyLengthM", f.legacyLengthM);
    insertOrderOptional(map, "legacyWidthM", f.legacyWidthM);
    insertOrderOptional(map, "legacyHeightM", f.legacyHeightM);
    map.insert(QStringLiteral("volume"), f.volume);
    map.insert(QStringLiteral("material"), f.material);
    map.insert(QStringLiteral("quantity"), f.quantity);
    map.insert(QStringLiteral("specialNotes"), f.specialNotes);
    // Enums are stored by name, not by number, so reordering the enumerators does not change saved
    // orders.
    map.insert(QStringLiteral("priority"), OrderPriorityStorage::storageValue(f.priority));
    map.insert(QStringLiteral("status"), OrderStatusStorage::storageValue(f.status));
    map.insert(QStringLiteral("createdAt"), f.createdAt.toIso8601());
    insertOrderText(map, "createdByUserId", f.createdByUserId);
    insertOrderText(map, "statusBeforeCancel", f.statusBeforeCancel);
    insertOrderText(map, "cancelledByUserId", f.cancelledByUserId);
    insertOrderDate(map, "cancelledAt", f.cancelledAt);
    insertOrderText(map, "cancellationReason", f.cancellationReason);
    insertOrderText(map, "reactivatedByUserId", f.reactivatedByUserId);
    insertOrderDate(map, "reactivatedAt", f.reactivatedAt);
    insertOrderDate(map, "plannedAssemblyDate", f.plannedAssemblyDate);
    if (!f.plannedAssemblyDateKeys.isEmpty())
        map.insert(QStringLiteral("plannedAssemblyDateKeys"), orderTextArray(f.plannedAssemblyDateKeys));
    insertOrderDate(map, "plannedAssemblyDateAssignedAt", f.plannedAssemblyDateAssignedAt);
    insertOrderText(map, "plannedAssemblyDateAssignedByUserId", f.plannedAssemblyDateAssignedByUserId);
    insertOrderDate(map, "assemblyPlanSortAt", f.assemblyPlanSortAt);
    insertOrderText(map, "approvedByUserId", f.approvedByUserId);
    insertOrderDate(map, "approvedAt", f.approvedAt);
    if (!f.productionStageSnapshot.isEmpty())
        map.insert(QStringLiteral("productionStageSnapshot"), orderTextArray(f.productionStageSnapshot));
    // The list and its count are written together or not at all, and the count is the list's size:
    // three entries give a list of three and a count of 3. The reader here uses the count only
    // when there is no list.
    if (!f.completedProductionStages.empty()) {
        CloudArray entries;
        entries.reserve(f.completedProductionStages.size());
        for (const OrderProductionStageEntry &entry : f.completedProductionStages)
            entries.emplace_back(entry.toJson());
        map.insert(QStringLiteral("completedProductionStages"), std::move(entries));
        map.insert(QStringLiteral("completedProductionStageCount"), f.completedProductionStages.size());
    }
    // 0 is the reader's default for both revision numbers, so only positive ones are stored.
    if (f.activeRevisionNumber > 0)
        map.insert(QStringLiteral("activeRevisionNumber"), f.activeRevisionNumber);
    insertOrderText(map, "activeSourceOfferId", f.activeSourceOfferId);
    if (f.activeProductionRevisionNumber > 0)
        map.insert(QStringLiteral("activeProductionRevisionNumber"), f.activeProductionRevisionNumber);
    if (!f.productionRuns.empty()) {
        CloudArray runs;
        runs.reserve(f.productionRuns.size());
        for (const OrderProductionPipelineRun &run : f.productionRuns)
            runs.emplace_back(run.toJson());
        map.insert(QStringLiteral("productionRuns"), std::move(runs));
    }
    // Only true is stored; a missing key reads as false.
    if (f.isOnHold)
        map.insert(QStringLiteral("isOnHold"), true);
    // The hold details are written whenever they are present, whatever isOnHold says, so details
    // left on an order that is no longer on hold are saved too.
    if (f.holdReason)
        map.insert(QStringLiteral("holdReason"), OrderHoldReasonStorage::storageValue(*f.holdReason));
    // Notes of nothing but spaces are dropped and read back as none. Trimming serves the test
    // only: notes with spaces around real text are stored with those spaces.
    if (f.holdNotes && !f.holdNotes->trimmed().isEmpty())
        map.insert(QStringLiteral("holdNotes"), *f.holdNotes);
    insertOrderText(map, "holdSetByUserId", f.holdSetByUserId);
    insertOrderDate(map, "holdSetAt", f.holdSetAt);
    // The version held by the order is written as it is; saving does not raise it.
    map.insert(QStringLiteral("schemaVersion"), f.schemaVersion);
    if (!f.visibleToUserIds.isEmpty())
        map.insert(QStringLiteral("visibleToUserIds"), orderTextArray(f.visibleToUserIds));
    return map;
}

// Fills a set of fields key by key and builds the order from it at the end, so an exception on the
// way leaves no half-read order behind.
Order OrderJson::fromJson(const CloudMap &map)
{
    using namespace OrderJsonFields;
    const char *r = kOrderRecord;
    Order::Fields f;
    // The snapshot first: legacy stage counts and runs are made from it.
    f.productionStageSnapshot = textsOf(map.find(QStringLiteral("productionStageSnapshot")));
    f.plannedAssemblyDateKeys = textsOf(map.find(QStringLiteral("plannedAssemblyDateKeys")));
    f.completedProductionStages = readCompletedStages(map, f.productionStageSnapshot);
    // Needs the completed stages as well as the snapshot, since a run made from the older layout
    // copies both; it must stay below the line that reads them.
    f.productionRuns = readRuns(map, f.productionStageSnapshot, f.completedProductionStages);
    f.workOrderNumber = readWorkOrderNumber(map);

    // These keys have no default here. toJson writes each of them unconditionally, and one that
    // became conditional there would have to move to the optional reads below.
    f.id = requiredText(map, QStringLiteral("id"), r);
    f.sourceOfferId = requiredText(map, QStringLiteral("sourceOfferId"), r);
    f.sourceOfferNumber = requiredText(map, QStringLiteral("sourceOfferNumber"), r);
    f.customerTitle = requiredText(map, QStringLiteral("customerTitle"), r);
    f.city = requiredText(map, QStringLiteral("city"), r);
    f.contactName = requiredText(map, QStringLiteral("contactName"), r);
    f.contactPhone = requiredText(map, QStringLiteral("contactPhone"), r);
    f.material = requiredText(map, QStringLiteral("material"), r);
    f.aFull = requiredInteger(map, QStringLiteral("aFull"), r);
    f.bFull = requiredInteger(map, QStringLiteral("bFull"), r);
    f.hFull = requiredInteger(map, QStringLiteral("hFull"), r);
    f.volume = requiredNumber(map, QStringLiteral("volume"), r);
    f.createdAt = requiredDate(map, QStringLiteral("createdAt"), r);

    // The defaults match what toJson leaves out: 1 for the unit index and quantity, 0 for the
    // revision numbers. Changing one side alone would alter orders already saved without the key.
    f.sourceOfferUnitIndex = int(optionalInteger(map, QStringLiteral("sourceOfferUnitIndex"), r).value_or(1));
    f.sourceOfferQuantity = int(optionalInteger(map, QStringLiteral("sourceOfferQuantity"), r).value_or(1));
    f.quantity = int(optionalInteger(map, QStringLiteral("quantity"), r).value_or(1));
    f.aHalf = optionalInteger(map, QStringLiteral("aHalf"), r).value_or(0);
    f.bHalf = optionalInteger(map, QStringLiteral("bHalf"), r).value_or(0);
    f.hHalf = optionalInteger(map, QStringLiteral("hHalf"), r).value_or(0);
    f.activeRevisionNumber = int(optionalInteger(map, QStringLiteral("activeRevisionNumber"), r).value_or(0));
    f.activeProductionRevisionNumber = int(optionalInteger(map, QStringLiteral("activeProductionRevisionNumber"), r).value_or(0));
    // A map without a version is taken as version 5.
    f.schemaVersion = int(optionalInteger(map, QStringLiteral("schemaVersion"), r).value_or(5));
    f.isStainless = optionalBool(map, QStringLiteral("isStainless"), r).value_or(false);
    f.isOfficial = optionalBool(map, QStringLiteral("isOfficial"), r).value_or(false);
    f.isOnHold = optionalBool(map, QStringLiteral("isOnHold"), r).value_or(false);
    // The one flag here that defaults to true: an order whose map does not mention it counts as
    // having a module configuration.
    f.hasModuleConfiguration = optionalBool(map, QStringLiteral("hasModuleConfiguration"), r).value_or(true);
    f.specialNotes = optionalText(map, QStringLiteral("specialNotes"), r).value_or(QString());

    // From here the optional values get no default, so a missing key stays none and can be told
    // from an empty text, a false or a 0.
    f.sourceOfferCurrency = optionalText(map, QStringLiteral("sourceOfferCurrency"), r);
    f.sourceOfferPaymentType = optionalText(map, QStringLiteral("sourceOfferPaymentType"), r);
    f.createdByUserId = optionalText(map, QStringLiteral("createdByUserId"), r);
    f.statusBeforeCancel = optionalText(map, QStringLiteral("statusBeforeCancel"), r);
    f.cancelledByUserId = optionalText(map, QStringLiteral("cancelledByUserId"), r);
    f.cancellationReason = optionalText(map, QStringLiteral("cancellationReason"), r);
    f.reactivatedByUserId = optionalText(map, QStringLiteral("reactivatedByUserId"), r);
    f.plannedAssemblyDateAssignedByUserId = optionalText(map, QStringLiteral("plannedAssemblyDateAssignedByUserId"), r);
    f.approvedByUserId = optionalText(map, QStringLiteral("approvedByUserId"), r);
    f.activeSourceOfferId = optionalText(map, QStringLiteral("activeSourceOfferId"), r);
    f.holdNotes = optionalText(map, QStringLiteral("holdNotes"), r);
    f.holdSetByUserId = optionalText(map, QStringLiteral("holdSetByUserId"), r);

    f.sourceOfferIsVatFree = optionalBool(map, QStringLiteral("sourceOfferIsVatFree"), r);
    f.sourceOfferIsShippingExcluded = optionalBool(map, QStringLiteral("sourceOfferIsShippingExcluded"), r);
    f.sourceOfferIsAssemblyExcluded = optionalBool(map, QStringLiteral("sourceOfferIsAssemblyExcluded"), r);
    f.sourceOfferUnitPriceExclVat = optionalNumber(map, QStringLiteral("sourceOfferUnitPriceExclVat"), r);
    f.sourceOfferUnitPriceInclVat = optionalNumber(map, QStringLiteral("sourceOfferUnitPriceInclVat"), r);
    f.sourceOfferExchangeRate = optionalNumber(map, QStringLiteral("sourceOfferExchangeRate"), r);
    f.legacyLengthM = optionalNumber(map, QStringLiteral("legacyLengthM"), r);
    f.legacyWidthM = optionalNumber(map, QStringLiteral("legacyWidthM"), r);
    f.legacyHeightM = optionalNumber(map, QStringLiteral("legacyHeightM"), r);

    f.sourceOfferDate = optionalDate(map, QStringLiteral("sourceOfferDate"), r);
    f.cancelledAt = optionalDate(map, QStringLiteral("cancelledAt"), r);
    f.reactivatedAt = optionalDate(map, QStringLiteral("reactivatedAt"), r);
    f.plannedAssemblyDate = optionalDate(map, QStringLiteral("plannedAssemblyDate"), r);
    f.plannedAssemblyDateAssignedAt = optionalDate(map, QStringLiteral("plannedAssemblyDateAssignedAt"), r);
    f.assemblyPlanSortAt = optionalDate(map, QStringLiteral("assemblyPlanSortAt"), r);
    f.approvedAt = optionalDate(map, QStringLiteral("approvedAt"), r);
    f.holdSetAt = optionalDate(map, QStringLiteral("holdSetAt"), r);

    // For priority and status a missing text is passed on as none, and the storage functions
    // choose the value.
    f.priority = OrderPriorityStorage::fromStorageValue(readVocabularyText(map, "priority"));
    f.status = OrderStatusStorage::fromStorageValue(readVocabularyText(map, "status"));
    // The hold reason differs: a missing key leaves it none, while a text that matches no stored
    // name becomes other. Without the test, an order with no reason could not be told from one
    // held for another reason.
    if (const std::optional<QString> reason = readVocabularyText(map, "holdReason"))
        f.holdReason = OrderHoldReasonStorage::fromStorageValue(*reason);

    f.thicknessSnapshot = readThicknessSnapshot(map);
    f.visibleToUserIds = textElementsOf(map.find(QStringLiteral("visibleToUserIds")));
    return Order(std::move(f));
}

} // namespace quorvalin
