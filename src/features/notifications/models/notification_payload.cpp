/*
 * Validates a map of notification fields into a NotificationPayload and carries that payload to
 * JSON text and back. Every way in ends in tryParse: decodeTapPayload only turns the text into a
 * map and hands it on, so a tapped text meets the same checks as any other map. Encoding goes
 * through toTapPayloadMap, which leaves out absent fields. Two readers set how strict a field is:
 * one treats an unusable value as absent, the other reports it so that the whole map is refused.
 */
#include "features/notifications/models/notification_payload.h"

#include <nlohmann/json.hpp>

#include <string>

namespace quorvalin {

namespace {

// A non-empty text, or nothing (missing, empty or not a text).
std::optional<QString> nonEmptyTextOf(const CloudMap &fields, const QString &key)
{
    const CloudValue *value = fields.find(key);
    if (!value || !value->isText() || value->textData()->isEmpty())
        return std::nullopt;
    return *value->textData();
}

// For the display fields: false when the value is there and neither text nor null.
bool readDisplayField(const CloudMap &fields, const QString &key, std::optional<QString> &into)
{
    // On a missing or null value the target stays as it was, which is empty for a fresh payload.
    // An empty text is stored as an empty text, unlike in nonEmptyTextOf.
    const CloudValue *value = fields.find(key);
    if (!value || value->isNull())
        return true;
    if (!value->isText())
        return false;
    into = *value->textData();
    return true;
}

void appendIfHeld(CloudMap &map, const QString &key, const std::optional<QString> &value)
{
    // An absent field is omitted, not written as null; a held empty text is written, so it
    // survives encoding and decoding.
    if (value)
        map.appendUnchecked(key, *value);
}

} // namespace

std::optional<NotificationPayload> NotificationPayload::tryParse(const CloudMap &fields)
{
    const std::optional<QString> type = nonEmptyTextOf(fields, QStringLiteral("type"));
    const std::optional<QString> companyId = nonEmptyTextOf(fields, QStringLiteral("companyId"));
    const std::optional<QString> route = nonEmptyTextOf(fields, QStringLiteral("route"));
    if (!type || !companyId || !route)
        return std::nullopt;

    NotificationPayload payload;
    payload.m_type = *type;
    payload.m_companyId = *companyId;
    payload.m_route = *route;
    // A bad id does not reject the map by itself; it reads as absent and matters only if the route
    // needs it. With route "order_detail", orderId "o1" and offerId 5 the payload parses without
    // an offer id, while orderId "" makes it fail below.
    payload.m_orderId = nonEmptyTextOf(fields, QStringLiteral("orderId"));
    payload.m_offerId = nonEmptyTextOf(fields, QStringLiteral("offerId"));
    payload.m_announcementId = nonEmptyTextOf(fields, QStringLiteral("announcementId"));

    // Points at the one id the route depends on and stays null for an unknown route, so a single
    // test covers both failures. A new route needs a branch here, or its payloads are refused.
    const std::optional<QString> *required = nullptr;
    if (*route == kRouteOrderDetail)
        required = &payload.m_orderId;
    else if (*route == kRouteOfferDetail || *route == kRouteOfferDetailEdit)
        required = &payload.m_offerId;
    else if (*route == kRouteAnnouncementDetail)
        required = &payload.m_announcementId;
    if (!required || !required->has_value())
        return std::nullopt;

    // The chain stops at the first field of a wrong kind. The payload may be half filled by then,
    // but it is discarded and never reaches the caller.
    const bool displayFieldsRead =
        readDisplayField(fields, QStringLiteral("discountRequestId"), payload.m_discountRequestId)
        && readDisplayField(fields, QStringLiteral("stageName"), payload.m_stageName)
        && readDisplayField(fields, QStringLiteral("orderNumber"), payload.m_orderNumber)
        && readDisplayField(fields, QStringLiteral("offerNumber"), payload.m_offerNumber)
        && readDisplayField(fields, QStringLiteral("workOrderLabel"), payload.m_workOrderLabel)
        && readDisplayField(fields, QStringLiteral("customerTitle"), payload.m_customerTitle)
        && readDisplayField(fields, QStringLiteral("volumeLabel"), payload.m_volumeLabel)
        && readDisplayField(fields, QStringLiteral("materialLabel"), payload.m_materialLabel);
    if (!displayFieldsRead)
        return std::nullopt;
    return payload;
}

std::optional<NotificationPayload> NotificationPayload::decodeTapPayload(const QString &text)
{
    const std::string utf8 = text.toStdString();
    // With exceptions off, malformed text gives a discarded value instead of throwing. Valid JSON
    // that is not an object, such as [1], is turned away by the second test below.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(utf8, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    return tryParse(CloudMap::fromJson(json));
}

CloudMap NotificationPayload::toTapPayloadMap() const
{
    CloudMap map;
    // Room for the largest payload: three required fields and eleven optional ones.
    map.reserve(14);
    // Each key is written once in this method, so appending without a check cannot produce
    // duplicates. The order of these calls is the key order of the tap text.
    map.appendUnchecked(QStringLiteral("type"), m_type);
    map.appendUnchecked(QStringLiteral("companyId"), m_companyId);
    map.appendUnchecked(QStringLiteral("route"), m_route);
    appendIfHeld(map, QStringLiteral("orderId"), m_orderId);
    appendIfHeld(map, QStringLiteral("offerId"), m_offerId);
    appendIfHeld(map, QStringLiteral("announcementId"), m_announcementId);
    appendIfHeld(map, QStringLiteral("discountRequestId"), m_discountRequestId);
    appendIfHeld(map, QStringLiteral("stageName"), m_stageName);
    appendIfHeld(map, QStringLiteral("orderNumber"), m_orderNumber);
    appendIfHeld(map, QStringLiteral("offerNumber"), m_offerNumber);
    appendIfHeld(map, QStringLiteral("workOrderLabel"), m_workOrderLabel);
    appendIfHeld(map, QStringLiteral("customerTitle"), m_customerTitle);
    appendIfHeld(map, QStringLiteral("volumeLabel"), m_volumeLabel);
    appendIfHeld(map, QStringLiteral("materialLabel"), m_materialLabel);
    return map;
}

QString NotificationPayload::encodeTapPayload() const
{
    // Every value is text, so the map's JSON is the tap text; dump() writes no blanks.
    return QString::fromStdString(toTapPayloadMap().toJson().dump());
}

} // namespace quorvalin
