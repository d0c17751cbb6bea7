/*
 * Turns orders into cloud documents and back, and builds their paths. Dates are texts in the
 * order's JSON but timestamps in the cloud; encodeOrder and mapOrderData convert them in opposite
 * directions over the same list of keys. mapOrderDocument is the way in for a snapshot, and its
 * failures reach the caller.
 */
#include "features/orders/repositories/firestore_order_repository_mapping.h"

#include "common/utils/local_date_time.h"
#include "features/orders/models/order_json.h"
#include "platform/cloud/cloud_path.h"
#include "platform/errors/format_error.h"

namespace quorvalin::FirestoreOrderRepositoryMapping {

namespace {

const QString kOrderMappingCreatedAt = QStringLiteral("createdAt");

// Gives the error text something to print in each case: a missing value has no JSON and is shown
// as "null", like a stored null.
QString orderMappingShown(const CloudValue *value)
{
    return value ? QString::fromStdString(value->toJson().dump()) : QStringLiteral("null");
}

} // namespace

// A new date field of the order belongs in this list. Without it the text would go to the cloud
// unconverted, and a stored timestamp would reach OrderJson as it is.
const QStringList &timestampKeys()
{
    static const QStringList keys = {kOrderMappingCreatedAt,
                                     QStringLiteral("cancelledAt"),
                                     QStringLiteral("reactivatedAt"),
                                     QStringLiteral("plannedAssemblyDate"),
                                     QStringLiteral("plannedAssemblyDateAssignedAt"),
                                     QStringLiteral("assemblyPlanSortAt"),
                                     QStringLiteral("approvedAt"),
                                     QStringLiteral("holdSetAt")};
    return keys;
}

CloudMap encodeOrder(const Order &order)
{
    CloudMap map = OrderJson::toJson(order);
    for (const QString &key : timestampKeys()) {
        // Missing, null and non-text values are left alone. A text for one second past the epoch
        // becomes a timestamp of 1000000 microseconds.
        CloudValue *value = map.findMutable(key);
        if (!value || !value->isText())
            continue;
        const std::optional<LocalDateTime> instant = LocalDateTime::parseIso8601(value->toText());
        // A text that does not read is left as it is: the reader fails on it the same way.
        if (instant)
            *value = CloudTimestamp(instant->microsecondsSinceEpoch());
    }
    return map;
}

// Accepts both forms. A text is passed on unparsed; a missing value, a null or another type
// throws.
QString decodeDate(const CloudValue *value)
{
    if (value && value->isTimestamp())
        return LocalDateTime::fromMicrosecondsSinceEpoch(value->toTimestamp().microsecondsSinceEpoch()).toIso8601();
    if (value && value->isText())
        return value->toText();
    throw FormatError(QStringLiteral("Unsupported order date value: ") + orderMappingShown(value));
}

std::optional<QString> decodeOptionalDate(const CloudValue *value)
{
    if (!value || value->isNull())
        return std::nullopt;
    return decodeDate(value);
}

Order mapOrderData(const QString &documentId, const CloudMap &data)
{
    CloudMap map = data;
    // The document's own id wins over an "id" stored in its fields.
    map.insert(QStringLiteral("id"), documentId);
    // The one required date: if it is missing or null, decodeDate throws and the order is not
    // read. The other dates may be absent or null and then stay so.
    map.insert(kOrderMappingCreatedAt, decodeDate(data.find(kOrderMappingCreatedAt)));
    for (const QString &key : timestampKeys()) {
        if (key == kOrderMappingCreatedAt)
            continue;
        CloudValue *value = map.findMutable(key);
        if (value && !value->isNull())
            *value = decodeDate(value);
    }
    return OrderJson::fromJson(map);
}

Order mapOrderDocument(const CloudDocumentSnapshot &document)
{
    return mapOrderData(document.id, document.data);
}

QString documentPath(const FirestorePathResolver &scope, const QString &orderId)
{
    // An id with "/" would change which document the path names, so it is checked before the path
    // is joined.
    CloudPath::checkSegment(orderId);
    return scope.ordersCollection() + QLatin1Char('/') + orderId;
}

} // namespace quorvalin::FirestoreOrderRepositoryMapping
