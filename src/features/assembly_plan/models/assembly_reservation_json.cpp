/*
 * Turns a reservation into its stored map and back. Both directions share the key names and must
 * change together. The round trip can alter texts: a blank note is not written and comes back as
 * none, and surrounding spaces are lost.
 */
#include "features/assembly_plan/models/assembly_reservation.h"

#include "features/orders/models/order_json_fields.h"
#include "platform/errors/format_error.h"

namespace quorvalin {

namespace {

// Handed to the OrderJsonFields readers and used in the FormatError text to name the kind of
// record.
constexpr const char *kReservationRecord = "Assembly reservation";

// Instants are written as UTC text, so the stored form is the same on every device.
QString reservationDateText(const LocalDateTime &value)
{
    return value.toUtc().toIso8601();
}

void insertReservationTrimmed(CloudMap &map, const char *key, const std::optional<QString> &value)
{
    if (!value)
        return;
    // Trimming comes before the emptiness test, so a text of spaces is left out and " north gate "
    // is stored as "north gate".
    const QString trimmed = value->trimmed();
    if (!trimmed.isEmpty())
        map.insert(QLatin1String(key), trimmed);
}

LocalDateTime parseReservationDate(const QString &text, const char *key)
{
    const std::optional<LocalDateTime> parsed = LocalDateTime::parseIso8601(text);
    // For sortAt the message reads: Assembly reservation field "sortAt" is not an ISO-8601 date.
    if (!parsed)
        throw FormatError(QStringLiteral("%1 field \"%2\" is not an ISO-8601 date.").arg(QLatin1String(kReservationRecord), QLatin1String(key)));
    return *parsed;
}

LocalDateTime requiredReservationDate(const CloudMap &map, const char *key)
{
    // The text is fetched first, so an absent field fails in requiredText and the parser only sees
    // text that is there.
    return parseReservationDate(OrderJsonFields::requiredText(map, QLatin1String(key), kReservationRecord), key);
}

std::optional<QString> optionalReservationText(const CloudMap &map, const char *key)
{
    return OrderJsonFields::optionalText(map, QLatin1String(key), kReservationRecord);
}

} // namespace

CloudMap AssemblyReservation::toJson() const
{
    CloudMap map;
    // Thirteen is the number of keys written when every optional field is present; a new field
    // should raise it.
    map.reserve(13);
    map.insert(QStringLiteral("id"), m.id);
    map.insert(QStringLiteral("reservationDate"), m.reservationDate);
    // A one-day reservation has an empty list and stores its day in reservationDate alone.
    if (!m.reservationDateKeys.isEmpty()) {
        CloudArray keys;
        keys.reserve(size_t(m.reservationDateKeys.size()));
        for (const QString &key : m.reservationDateKeys)
            keys.emplace_back(key);
        map.insert(QStringLiteral("reservationDateKeys"), std::move(keys));
    }
    map.insert(QStringLiteral("type"), AssemblyReservationTypeStorage::storageValue(m.type));
    // Unlike the texts below, the order id is written exactly as held, without trimming.
    if (m.orderId)
        map.insert(QStringLiteral("orderId"), *m.orderId);
    insertReservationTrimmed(map, "customerName", m.customerName);
    insertReservationTrimmed(map, "note", m.note);
    insertReservationTrimmed(map, "tankInfoText", m.tankInfoText);
    if (m.sortAt)
        map.insert(QStringLiteral("sortAt"), reservationDateText(*m.sortAt));
    // Written only when true; fromJson reads a missing flag as false.
    if (m.isDelivered)
        map.insert(QStringLiteral("isDelivered"), true);
    map.insert(QStringLiteral("createdByUserId"), m.createdByUserId);
    map.insert(QStringLiteral("createdAt"), reservationDateText(m.createdAt));
    map.insert(QStringLiteral("updatedAt"), reservationDateText(m.updatedAt));
    return map;
}

AssemblyReservation AssemblyReservation::fromJson(const CloudMap &map)
{
    Fields fields;
    fields.id = OrderJsonFields::requiredText(map, QStringLiteral("id"), kReservationRecord);
    fields.reservationDate = OrderJsonFields::requiredText(map, QStringLiteral("reservationDate"), kReservationRecord);
    fields.reservationDateKeys = OrderJsonFields::textsOf(map.find(QStringLiteral("reservationDateKeys")));
    // A missing kind is read as a placeholder, and so is a retired one such as "crew". This method
    // does not test for retired kinds, so skipping those records has to happen before the call.
    fields.type = AssemblyReservationTypeStorage::fromStorageValue(optionalReservationText(map, "type").value_or(QString()));
    fields.orderId = optionalReservationText(map, "orderId");
    fields.customerName = optionalReservationText(map, "customerName");
    fields.note = optionalReservationText(map, "note");
    fields.tankInfoText = optionalReservationText(map, "tankInfoText");
    // A missing sort time stays unset, but one that is present and unreadable fails the whole
    // record.
    if (const std::optional<QString> sortAt = optionalReservationText(map, "sortAt"))
        fields.sortAt = parseReservationDate(*sortAt, "sortAt");
    fields.isDelivered = OrderJsonFields::optionalBool(map, QStringLiteral("isDelivered"), kReservationRecord).value_or(false);
    fields.createdByUserId = OrderJsonFields::requiredText(map, QStringLiteral("createdByUserId"), kReservationRecord);
    fields.createdAt = requiredReservationDate(map, "createdAt");
    fields.updatedAt = requiredReservationDate(map, "updatedAt");
    return AssemblyReservation(std::move(fields));
}

} // namespace quorvalin
