/*
 * Turns an order revision into a keyed map and back. toJson inserts the keys in a fixed order and
 * leaves out optional values that are unset; fromJson insists on the required keys, puts defaults
 * in place of some missing ones and tries older key names for the approval steps. The requested
 * tank configuration has its own pair of functions, and a record without the nested map has it
 * read from the top-level keys instead. The local helpers below hold the rules for unset, empty
 * and missing values that both directions rely on.
 */
#include "features/order_revisions/models/order_revision_json.h"

#include "features/order_revisions/models/order_revision_operational_cost_bearer.h"
#include "features/order_revisions/models/order_revision_reason.h"
#include "features/order_revisions/models/order_revision_status.h"
#include "features/orders/models/order_json_fields.h"
#include "platform/errors/type_error.h"

namespace quorvalin {

namespace {

// Handed to each OrderJsonFields reader as the record's name. It also fills %1 in the TypeError
// thrown below, giving: Order revision field "requestedConfiguration" is not a map.
constexpr const char *kRevisionRecord = "Order revision";

// An unset value leaves its key out of the map. A text that is set but empty is still written; for
// the offer and group ids it then reads back as unset.
void insertRevisionText(CloudMap &map, const char *key, const std::optional<QString> &value)
{
    if (value)
        map.insert(QLatin1String(key), *value);
}

// The conversion to local time comes before formatting, so requestedAt and the optional dates are
// written in one form.
QString revisionDateText(const LocalDateTime &value)
{
    return value.toLocal().toIso8601();
}

void insertRevisionDate(CloudMap &map, const char *key, const std::optional<LocalDateTime> &value)
{
    if (value)
        map.insert(QLatin1String(key), revisionDateText(*value));
}

// Offer and group ids count only as non-empty texts; anything else was never a real id.
std::optional<QString> nonEmptyRevisionText(const CloudMap &map, const char *key)
{
    const CloudValue *value = map.find(QLatin1String(key));
    // The order of these tests matters: the pointer is checked before it is followed, and the kind
    // before the text is read. A value of another kind counts as missing here and raises no error.
    if (!value || !value->isText() || value->toText().isEmpty())
        return std::nullopt;
    return value->toText();
}

// The fallback stands in only when the reader returns nothing. A result of 0 stays 0, even for
// schemaVersion, whose fallback is 2.
std::int64_t optionalRevisionInteger(const CloudMap &map, const char *key, std::int64_t fallback)
{
    return OrderJsonFields::optionalInteger(map, QLatin1String(key), kRevisionRecord).value_or(fallback);
}

// A false that was read stays false even where the fallback is true, as it is for
// hasModuleConfiguration in the nested map.
bool optionalRevisionBool(const CloudMap &map, const char *key, bool fallback)
{
    return OrderJsonFields::optionalBool(map, QLatin1String(key), kRevisionRecord).value_or(fallback);
}

std::optional<QString> optionalRevisionText(const CloudMap &map, const char *key)
{
    return OrderJsonFields::optionalText(map, QLatin1String(key), kRevisionRecord);
}

std::optional<LocalDateTime> optionalRevisionDate(const CloudMap &map, const char *key)
{
    return OrderJsonFields::optionalDate(map, QLatin1String(key), kRevisionRecord);
}

// Records written before the configuration had its own map keep its keys at the top level.
OrderRevisionRequestedConfiguration flatRequestedConfiguration(const CloudMap &map)
{
    OrderRevisionRequestedConfiguration configuration;
    // No key is required in this form, unlike in the nested one. A record with neither form
    // therefore yields zero counts, zero volume and an empty material instead of an error.
    configuration.aFull = optionalRevisionInteger(map, "aFull", 0);
    configuration.aHalf = optionalRevisionInteger(map, "aHalf", 0);
    configuration.bFull = optionalRevisionInteger(map, "bFull", 0);
    configuration.bHalf = optionalRevisionInteger(map, "bHalf", 0);
    configuration.hFull = optionalRevisionInteger(map, "hFull", 0);
    configuration.hHalf = optionalRevisionInteger(map, "hHalf", 0);
    configuration.isStainless = optionalRevisionBool(map, "isStainless", false);
    configuration.isOfficial = optionalRevisionBool(map, "isOfficial", false);
    configuration.volume = OrderJsonFields::optionalNumber(map, QStringLiteral("volume"), kRevisionRecord).value_or(0);
    configuration.material = optionalRevisionText(map, "material").value_or(QString());
    // Set without looking at the map, so a top-level key of this name has no effect.
    configuration.hasModuleConfiguration = true;
    return configuration;
}

// Takes the result of a map lookup directly, so null is a normal input. A missing key, a value
// that is not an array and an empty array all give an empty list.
QStringList groupedRevisionOrderIds(const CloudValue *value)
{
    QStringList ids;
    if (!value || !value->isArray())
        return ids;
    for (const CloudValue &element : value->toArray()) {
        // Unusable elements are skipped one by one without giving up the list: "A1", "", 7, "A2"
        // gives A1 and A2. Order and duplicates are kept.
        if (element.isText() && !element.toText().isEmpty())
            ids.append(element.toText());
    }
    return ids;
}

CloudArray revisionTextArray(const QStringList &texts)
{
    CloudArray array;
    array.reserve(size_t(texts.size()));
    for (const QString &text : texts)
        array.emplace_back(text);
    return array;
}

} // namespace

// Writes all fields unconditionally, zeros and empty texts included, because the nested reader
// fails when a full count, the volume or the material is missing.
CloudMap OrderRevisionJson::requestedConfigurationToJson(const OrderRevisionRequestedConfiguration &configuration)
{
    CloudMap map;
    // One slot for each insert below; a new field should raise the number with it.
    map.reserve(11);
    map.insert(QStringLiteral("aFull"), configuration.aFull);
    map.insert(QStringLiteral("aHalf"), configuration.aHalf);
    map.insert(QStringLiteral("bFull"), configuration.bFull);
    map.insert(QStringLiteral("bHalf"), configuration.bHalf);
    map.insert(QStringLiteral("hFull"), configuration.hFull);
    map.insert(QStringLiteral("hHalf"), configuration.hHalf);
    map.insert(QStringLiteral("isStainless"), configuration.isStainless);
    map.insert(QStringLiteral("isOfficial"), configuration.isOfficial);
    map.insert(QStringLiteral("volume"), configuration.volume);
    map.insert(QStringLiteral("material"), configuration.material);
    map.insert(QStringLiteral("hasModuleConfiguration"), configuration.hasModuleConfiguration);
    return map;
}

// The full counts, volume and material must be present, while the half counts and flags may be
// missing. A missing half count reads as 0, and a missing hasModuleConfiguration as true.
OrderRevisionRequestedConfiguration OrderRevisionJson::requestedConfigurationFromJson(const CloudMap &map)
{
    OrderRevisionRequestedConfiguration configuration;
    configuration.aFull = OrderJsonFields::requiredInteger(map, QStringLiteral("aFull"), kRevisionRecord);
    configuration.aHalf = optionalRevisionInteger(map, "aHalf", 0);
    configuration.bFull = OrderJsonFields::requiredInteger(map, QStringLiteral("bFull"), kRevisionRecord);
    configuration.bHalf = optionalRevisionInteger(map, "bHalf", 0);
    configuration.hFull = OrderJsonFields::requiredInteger(map, QStringLiteral("hFull"), kRevisionRecord);
    configuration.hHalf = optionalRevisionInteger(map, "hHalf", 0);
    configuration.isStainless = optionalRevisionBool(map, "isStainless", false);
    configuration.isOfficial = optionalRevisionBool(map, "isOfficial", false);
    configuration.volume = OrderJsonFields::requiredNumber(map, QStringLiteral("volume"), kRevisionRecord);
    configuration.material = OrderJsonFields::requiredText(map, QStringLiteral("material"), kRevisionRecord);
    configuration.hasModuleConfiguration = optionalRevisionBool(map, "hasModuleConfiguration", true);
    return configuration;
}

CloudMap OrderRevisionJson::toJson(const OrderRevision &revision)
{
    const OrderRevision::Fields &fields = revision.fields();
    CloudMap map;
    // The number of keys when every optional one is present; records with unset fields stay below
    // it.
    map.reserve(23);
    map.insert(QStringLiteral("id"), fields.id);
    map.insert(QStringLiteral("orderId"), fields.orderId);
    map.insert(QStringLiteral("revisionNumber"), fields.revisionNumber);
    insertRevisionText(map, "revisionOfferId", fields.revisionOfferId);
    insertRevisionText(map, "revisionOfferNumber", fields.revisionOfferNumber);
    map.insert(QStringLiteral("requestedConfiguration"), requestedConfigurationToJson(fields.requestedConfiguration));
    map.insert(QStringLiteral("reason"), OrderRevisionReasonStorage::storageValue(fields.reason));
    map.insert(QStringLiteral("reasonNote"), fields.reasonNote);
    // An unset bearer has to stay out of the map, because any text stored here would be read back
    // as a definite bearer.
    if (fields.operationalCostBearer)
        map.insert(QStringLiteral("operationalCostBearer"), OrderRevisionOperationalCostBearerStorage::storageValue(*fields.operationalCostBearer));
    // Only a positive cost is stored. For a cost of 0 the key is absent, and the reader's default
    // brings the 0 back.
    if (fields.operationalCostInclVat > 0)
        map.insert(QStringLiteral("operationalCostInclVat"), fields.operationalCostInclVat);
    map.insert(QStringLiteral("status"), OrderRevisionStatusStorage::storageValue(fields.status));
    map.insert(QStringLiteral("requestedAt"), revisionDateText(fields.requestedAt));
    insertRevisionText(map, "requestedByUserId", fields.requestedByUserId);
    insertRevisionDate(map, "offerCreatedAt", fields.offerCreatedAt);
    insertRevisionText(map, "offerCreatedByUserId", fields.offerCreatedByUserId);
    insertRevisionDate(map, "customerApprovedAt", fields.customerApprovedAt);
    insertRevisionText(map, "customerApprovedByUserId", fields.customerApprovedByUserId);
    insertRevisionDate(map, "rejectedAt", fields.rejectedAt);
    insertRevisionText(map, "rejectedByUserId", fields.rejectedByUserId);
    insertRevisionText(map, "rejectionReason", fields.rejectionReason);
    insertRevisionText(map, "revisionGroupId", fields.revisionGroupId);
    // An empty list is not written, and the missing key reads back as an empty list.
    if (!fields.groupedOrderIds.isEmpty())
        map.insert(QStringLiteral("groupedOrderIds"), revisionTextArray(fields.groupedOrderIds));
    // Writes the version the revision carries and does not raise it.
    map.insert(QStringLiteral("schemaVersion"), fields.schemaVersion);
    return map;
}

// Collects everything in a Fields value and builds the revision last, so a key that fails to read
// leaves the caller with an exception and no half-filled revision.
OrderRevision OrderRevisionJson::fromJson(const CloudMap &map)
{
    OrderRevision::Fields fields;
    fields.id = OrderJsonFields::requiredText(map, QStringLiteral("id"), kRevisionRecord);
    fields.orderId = OrderJsonFields::requiredText(map, QStringLiteral("orderId"), kRevisionRecord);
    fields.revisionNumber = int(OrderJsonFields::requiredInteger(map, QStringLiteral("revisionNumber"), kRevisionRecord));
    fields.revisionOfferId = nonEmptyRevisionText(map, "revisionOfferId");
    fields.revisionOfferNumber = nonEmptyRevisionText(map, "revisionOfferNumber");
    // The presence of the key alone picks the form. Once it exists, a value of another kind
    // throws, and the top-level keys are not tried.
    if (const CloudValue *configuration = map.find(QStringLiteral("requestedConfiguration"))) {
        if (!configuration->isMap())
            throw TypeError(QStringLiteral("%1 field \"requestedConfiguration\" is not a map.").arg(QLatin1String(kRevisionRecord)));
        fields.requestedConfiguration = requestedConfigurationFromJson(configuration->toMap());
    } else {
        fields.requestedConfiguration = flatRequestedConfiguration(map);
    }
    // The optional text is passed on as it is, because fromStorageValue decides what a missing
    // reason means.
    fields.reason = OrderRevisionReasonStorage::fromStorageValue(optionalRevisionText(map, "reason"));
    fields.reasonNote = optionalRevisionText(map, "reasonNote").value_or(QString());
    // The check keeps a missing bearer unset. Passing the empty optional straight to
    // fromStorageValue would turn it into customer.
    if (const std::optional<QString> bearer = optionalRevisionText(map, "operationalCostBearer"))
        fields.operationalCostBearer = OrderRevisionOperationalCostBearerStorage::fromStorageValue(bearer);
    fields.operationalCostInclVat =
        OrderJsonFields::optionalNumber(map, QStringLiteral("operationalCostInclVat"), kRevisionRecord).value_or(0);
    fields.status = OrderRevisionStatusStorage::fromStorageValue(optionalRevisionText(map, "status"));
    fields.requestedAt = OrderJsonFields::requiredDate(map, QStringLiteral("requestedAt"), kRevisionRecord);
    fields.requestedByUserId = optionalRevisionText(map, "requestedByUserId");
    // Older records name the offer step a technical and the customer step a commercial approval.
    fields.offerCreatedAt = optionalRevisionDate(map, "offerCreatedAt");
    // The older key is read only when the newer one gave nothing. Each field falls back by itself,
    // so the date may come from an old key and the user id beside it from a new one.
    if (!fields.offerCreatedAt)
        fields.offerCreatedAt = optionalRevisionDate(map, "technicalApprovedAt");
    fields.offerCreatedByUserId = optionalRevisionText(map, "offerCreatedByUserId");
    if (!fields.offerCreatedByUserId)
        fields.offerCreatedByUserId = optionalRevisionText(map, "technicalApprovedByUserId");
    fields.customerApprovedAt = optionalRevisionDate(map, "customerApprovedAt");
    // The same fallback for the customer step: a record holding only commercialApprovedAt gets its
    // date as customerApprovedAt, and toJson then writes it under the newer key.
    if (!fields.customerApprovedAt)
        fields.customerApprovedAt = optionalRevisionDate(map, "commercialApprovedAt");
    fields.customerApprovedByUserId = optionalRevisionText(map, "customerApprovedByUserId");
    if (!fields.customerApprovedByUserId)
        fields.customerApprovedByUserId = optionalRevisionText(map, "commercialApprovedByUserId");
    fields.rejectedAt = optionalRevisionDate(map, "rejectedAt");
    fields.rejectedByUserId = optionalRevisionText(map, "rejectedByUserId");
    fields.rejectionReason = optionalRevisionText(map, "rejectionReason");
    fields.revisionGroupId = nonEmptyRevisionText(map, "revisionGroupId");
    fields.groupedOrderIds = groupedRevisionOrderIds(map.find(QStringLiteral("groupedOrderIds")));
    // A record without a version counts as version 2, and toJson will then write that 2 out.
    fields.schemaVersion = int(optionalRevisionInteger(map, "schemaVersion", 2));
    return OrderRevision(std::move(fields));
}

} // namespace quorvalin
