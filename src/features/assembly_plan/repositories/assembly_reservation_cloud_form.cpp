/*
 * Converts reservations to and from cloud document maps by going through the model's own JSON form
 * and changing only what the cloud holds differently, the dates. Encoding starts from toJson and
 * puts timestamps under the date keys; decoding turns those timestamps back into ISO text before
 * fromJson reads the map. The functions keep no state between calls.
 */
#include "features/assembly_plan/repositories/assembly_reservation_cloud_form.h"

#include "features/assembly_plan/models/assembly_reservation_type.h"
#include "platform/cloud/cloud_timestamp.h"
#include "platform/errors/format_error.h"
#include "platform/errors/type_error.h"

#include <nlohmann/json.hpp>

namespace quorvalin {

namespace {

const QString kReservationFormCreatedAt = QStringLiteral("createdAt");
const QString kReservationFormUpdatedAt = QStringLiteral("updatedAt");
const QString kReservationFormSortAt = QStringLiteral("sortAt");

void insertReservationTimestamp(CloudMap &document, const QString &key, const LocalDateTime &value)
{
    document.insert(key, CloudTimestamp(value.microsecondsSinceEpoch()));
}

// A null pointer stands for a field the document lacks and ends in the error, shown as "null".
// Text passes through unparsed, so malformed text is left for fromJson to judge.
CloudValue decodeReservationDate(const CloudValue *value)
{
    if (value && value->isTimestamp())
        return LocalDateTime::fromMicrosecondsSinceEpoch(value->toTimestamp().microsecondsSinceEpoch(), true).toIso8601();
    if (value && value->isText())
        return *value;
    const QString shown = value ? QString::fromStdString(value->toJson().dump()) : QStringLiteral("null");
    throw FormatError(QStringLiteral("Unsupported assembly reservation date: ") + shown);
}

} // namespace

CloudMap AssemblyReservationCloudForm::encode(const AssemblyReservation &reservation)
{
    CloudMap document = reservation.toJson();
    insertReservationTimestamp(document, kReservationFormCreatedAt, reservation.createdAt());
    insertReservationTimestamp(document, kReservationFormUpdatedAt, reservation.updatedAt());
    // Without a sort time this key stays as toJson left it.
    if (reservation.sortAt())
        insertReservationTimestamp(document, kReservationFormSortAt, *reservation.sortAt());
    return document;
}

std::optional<AssemblyReservation> AssemblyReservationCloudForm::tryMapDocument(const QString &documentId, const CloudMap &data)
{
    CloudMap map = data;
    // Tested before the dates, so a retired document yields no reservation even when its dates
    // would throw. A missing or null type goes on to fromJson.
    if (const CloudValue *type = map.find(QStringLiteral("type")); type && !type->isNull()) {
        if (!type->isText())
            throw TypeError(QStringLiteral("Assembly reservation field \"type\" is not a text."));
        if (AssemblyReservationTypeStorage::isRetiredStorageValue(type->toText()))
            return std::nullopt;
    }
    map.insert(QStringLiteral("id"), documentId);
    map.insert(kReservationFormCreatedAt, decodeReservationDate(map.find(kReservationFormCreatedAt)));
    map.insert(kReservationFormUpdatedAt, decodeReservationDate(map.find(kReservationFormUpdatedAt)));
    // Unlike the two dates above, this one may be absent or null.
    if (const CloudValue *sortAt = map.find(kReservationFormSortAt); sortAt && !sortAt->isNull())
        map.insert(kReservationFormSortAt, decodeReservationDate(sortAt));
    return AssemblyReservation::fromJson(map);
}

} // namespace quorvalin
