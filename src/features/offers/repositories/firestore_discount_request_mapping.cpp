/*
 * Converts discount requests to and from cloud documents, with DiscountRequestJson handling the
 * general fields and this code the dates. Documents get timestamps on writing; on reading,
 * timestamps become the JSON date form before fromJson sees them, and dates stored as text pass
 * through. lifecyclePatch builds the short field list for a status change instead of a whole
 * document. Bad dates raise FormatError, and a final status without its time raises StateError.
 */
#include "features/offers/repositories/firestore_discount_request_mapping.h"

#include "features/offers/models/discount_request_json.h"
#include "platform/errors/format_error.h"
#include "platform/errors/state_error.h"

namespace quorvalin {

namespace {

const QString kDiscountRequestedAt = QStringLiteral("requestedAt");
const QString kDiscountCompletedAt = QStringLiteral("completedAt");
const QString kDiscountRejectedAt = QStringLiteral("rejectedAt");

QString discountDocumentValueText(const CloudValue *value)
{
    if (!value || value->isNull())
        return QStringLiteral("null");
    // The kind only: a stored value is document content and stays out of the log.
    return QStringLiteral("a value of type %1").arg(int(value->type()));
}

// Rewrites one date in place and leaves text for fromJson to parse. A missing or null value throws
// as well, so optional dates must be checked before the call.
void decodeDiscountDocumentDate(CloudMap &data, const QString &key)
{
    const CloudValue *value = data.find(key);
    if (value && value->isTimestamp()) {
        data.insert(key, DiscountRequestJson::writeDate(value->toTimestamp().toDateTime()));
        return;
    }
    if (value && value->isText())
        return;
    throw FormatError(QStringLiteral("Unsupported discount request date value: ") + discountDocumentValueText(value));
}

CloudTimestamp discountTimestamp(const QDateTime &dateTime)
{
    return CloudTimestamp::fromDateTime(dateTime);
}

} // namespace

CloudMap FirestoreDiscountRequestMapping::toDocument(const DiscountRequest &request)
{
    // The timestamps are inserted after toJson has built the map, so the document holds them under
    // the date keys; absent optional dates get no timestamp.
    CloudMap map = DiscountRequestJson::toJson(request);
    map.insert(kDiscountRequestedAt, discountTimestamp(request.requestedAt()));
    if (request.completedAt())
        map.insert(kDiscountCompletedAt, discountTimestamp(*request.completedAt()));
    if (request.rejectedAt())
        map.insert(kDiscountRejectedAt, discountTimestamp(*request.rejectedAt()));
    return map;
}

DiscountRequest FirestoreDiscountRequestMapping::fromDocument(const CloudDocumentSnapshot &document)
{
    // Works on a copy, so the snapshot keeps its original values.
    CloudMap data = document.data;
    // The id comes from the document itself, not from a field stored in it.
    data.insert(QStringLiteral("id"), document.id);
    decodeDiscountDocumentDate(data, kDiscountRequestedAt);
    // Only these two dates may be missing or null; requestedAt is decoded unconditionally above
    // and throws in that case.
    for (const QString &key : {kDiscountCompletedAt, kDiscountRejectedAt}) {
        const CloudValue *value = data.find(key);
        if (value && !value->isNull())
            decodeDiscountDocumentDate(data, key);
    }
    return DiscountRequestJson::fromJson(data);
}

// Gives the fields to write for the request's current status, or nothing while it is pending. The
// required time is checked before the patch is built, so a request without it yields an exception
// and no partial patch.
std::optional<FirestoreDiscountRequestMapping::Patch> FirestoreDiscountRequestMapping::lifecyclePatch(const DiscountRequest &request)
{
    const QString status = QStringLiteral("status");
    switch (request.status()) {
    case DiscountRequestStatus::pending:
        return std::nullopt;
    case DiscountRequestStatus::cancelled:
        return Patch{{status, DiscountRequestStatusStorage::storageValue(request.status())}};
    case DiscountRequestStatus::completed: {
        if (!request.completedAt())
            throw StateError(QStringLiteral("A completed discount request needs its completion time."));
        // Reserved up front: GCC 12 at -O2 takes an emplace_back after a two-entry
        // initializer list for a write past the end (-Wstringop-overflow).
        Patch patch;
        patch.reserve(3);
        patch.emplace_back(status, DiscountRequestStatusStorage::storageValue(request.status()));
        patch.emplace_back(kDiscountCompletedAt, discountTimestamp(*request.completedAt()));
        // The user id is optional: without it the patch has two entries, with it three.
        if (request.completedByUserId())
            patch.emplace_back(QStringLiteral("completedByUserId"), *request.completedByUserId());
        return patch;
    }
    case DiscountRequestStatus::rejected: {
        if (!request.rejectedAt())
            throw StateError(QStringLiteral("A rejected discount request needs its rejection time."));
        Patch patch;
        // Four is the most this case adds: status, time, user and reason.
        patch.reserve(4);
        patch.emplace_back(status, DiscountRequestStatusStorage::storageValue(request.status()));
        patch.emplace_back(kDiscountRejectedAt, discountTimestamp(*request.rejectedAt()));
        if (request.rejectedByUserId())
            patch.emplace_back(QStringLiteral("rejectedByUserId"), *request.rejectedByUserId());
        // Trimmed first, so a reason of blanks alone counts as none and its field is left out of
        // the patch.
        const QString reason = request.rejectionReason().value_or(QString()).trimmed();
        if (!reason.isEmpty())
            patch.emplace_back(QStringLiteral("rejectionReason"), reason);
        return patch;
    }
    }
    // Reached only by a status value that no case above names; it yields no patch, like pending.
    return std::nullopt;
}

} // namespace quorvalin
