/*
 * Converts revisions to and from cloud documents by wrapping the JSON form, which does the work
 * for all fields but the dates and the id. Encoding puts timestamps over the dates of that form;
 * decoding turns them back into text before the JSON reader sees them. Both directions share the
 * four keys below.
 */
#include "features/order_revisions/repositories/order_revision_cloud_form.h"

#include "features/order_revisions/models/order_revision_json.h"
#include "platform/errors/format_error.h"

#include <nlohmann/json.hpp>

namespace quorvalin {

namespace {

const QString kRequestedAtKey = QStringLiteral("requestedAt");
const QString kOfferCreatedAtKey = QStringLiteral("offerCreatedAt");
const QString kCustomerApprovedAtKey = QStringLiteral("customerApprovedAt");
const QString kRejectedAtKey = QStringLiteral("rejectedAt");

// An absent date adds nothing, leaving the map as the JSON form made it.
void insertRevisionTimestamp(CloudMap &map, const QString &key, const std::optional<LocalDateTime> &value)
{
    if (value)
        map.insert(key, CloudTimestamp(value->microsecondsSinceEpoch()));
}

// A null pointer stands for a missing key. Text passes through unparsed, so its format is not
// checked here.
CloudValue decodeRevisionDate(const CloudValue *value)
{
    if (value && value->isTimestamp())
        return LocalDateTime::fromMicrosecondsSinceEpoch(value->toTimestamp().microsecondsSinceEpoch()).toIso8601();
    if (value && value->isText())
        return *value;
    const QString shown = value ? QString::fromStdString(value->toJson().dump()) : QStringLiteral("null");
    throw FormatError(QStringLiteral("Unsupported order revision date value: ") + shown);
}

} // namespace

CloudMap OrderRevisionCloudForm::encode(const OrderRevision &revision)
{
    CloudMap document = OrderRevisionJson::toJson(revision);
    insertRevisionTimestamp(document, kRequestedAtKey, revision.requestedAt());
    insertRevisionTimestamp(document, kOfferCreatedAtKey, revision.offerCreatedAt());
    insertRevisionTimestamp(document, kCustomerApprovedAtKey, revision.customerApprovedAt());
    insertRevisionTimestamp(document, kRejectedAtKey, revision.rejectedAt());
    return document;
}

OrderRevision OrderRevisionCloudForm::decode(const QString &documentId, const CloudMap &data)
{
    // Worked on as a copy, since the caller's map is const.
    CloudMap map = data;
    map.insert(QStringLiteral("id"), documentId);
    // Decoded without a presence check, so a document lacking this date fails here.
    map.insert(kRequestedAtKey, decodeRevisionDate(map.find(kRequestedAtKey)));
    for (const QString &key : {kOfferCreatedAtKey, kCustomerApprovedAtKey, kRejectedAtKey}) {
        // Only a missing key is skipped; a value that is present must be a timestamp or text.
        if (const CloudValue *value = map.find(key))
            map.insert(key, decodeRevisionDate(value));
    }
    return OrderRevisionJson::fromJson(map);
}

} // namespace quorvalin
