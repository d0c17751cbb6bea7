#pragma once

#include "platform/cloud/cloud_map.h"

#include <QString>

#include <optional>

namespace quorvalin {

// The event behind a notification inbox entry and behind a clicked notification. Required texts
// are never empty; "orderId", "offerId" and "announcementId" are absent or non-empty; the other
// optional texts may be empty. Built only by tryParse, so every value is a valid one.
class NotificationPayload {
public:
    static inline const QString kRouteOrderDetail = QStringLiteral("order_detail");
    static inline const QString kRouteOfferDetail = QStringLiteral("offer_detail");
    static inline const QString kRouteOfferDetailEdit = QStringLiteral("offer_detail_edit");
    static inline const QString kRouteAnnouncementDetail = QStringLiteral("announcement_detail");

    // Nothing unless "type", "companyId" and "route" are non-empty texts, the route is one of the
    // four and the id it needs is a non-empty text; a non-text value in one of the optional
    // display fields rejects the whole map (null counts as absent).
    static std::optional<NotificationPayload> tryParse(const CloudMap &fields);
    // The tap text of encodeTapPayload back; nothing for anything else, never throws.
    static std::optional<NotificationPayload> decodeTapPayload(const QString &text);

    // "type", "companyId", "route", then each optional field held, in the fixed order.
    CloudMap toTapPayloadMap() const;
    // toTapPayloadMap as compact JSON in that key order.
    QString encodeTapPayload() const;

    const QString &type() const { return m_type; }
    const QString &companyId() const { return m_companyId; }
    const QString &route() const { return m_route; }
    const std::optional<QString> &orderId() const { return m_orderId; }
    const std::optional<QString> &offerId() const { return m_offerId; }
    const std::optional<QString> &announcementId() const { return m_announcementId; }
    const std::optional<QString> &discountRequestId() const { return m_discountRequestId; }
    const std::optional<QString> &stageName() const { return m_stageName; }
    const std::optional<QString> &orderNumber() const { return m_orderNumber; }
    const std::optional<QString> &offerNumber() const { return m_offerNumber; }
    const std::optional<QString> &workOrderLabel() const { return m_workOrderLabel; }
    const std::optional<QString> &customerTitle() const { return m_customerTitle; }
    const std::optional<QString> &volumeLabel() const { return m_volumeLabel; }
    const std::optional<QString> &materialLabel() const { return m_materialLabel; }

    bool operator==(const NotificationPayload &other) const = default;

private:
    NotificationPayload() = default;

    QString m_type;
    QString m_companyId;
    std::optional<QString> m_orderId;
    std::optional<QString> m_offerId;
    std::optional<QString> m_announcementId;
    std::optional<QString> m_discountRequestId;
    QString m_route;
    std::optional<QString> m_stageName;
    std::optional<QString> m_orderNumber;
    std::optional<QString> m_offerNumber;
    std::optional<QString> m_workOrderLabel;
    std::optional<QString> m_customerTitle;
    std::optional<QString> m_volumeLabel;
    std::optional<QString> m_materialLabel;
};

} // namespace quorvalin
