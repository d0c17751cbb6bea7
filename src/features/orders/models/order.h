#pragma once

#include "features/orders/models/order_status.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace quorvalin {

// One production order for one tank unit of an offer, so far with the fields that the record
// access rules and the offer screens read. Its other fields and its stored form (reader and
// writer) come with the orders feature.
class Order {
public:
    struct Fields {
        QString id;
        std::optional<QString> createdByUserId;
        QStringList visibleToUserIds;
        QString sourceOfferId;
        std::optional<QString> activeSourceOfferId;
        OrderStatus status = OrderStatus::pendingApproval;
        QString sourceOfferNumber;
        // Which unit of the source offer, from 1.
        int sourceOfferUnitIndex = 1;
        bool isStainless = false;
        QString material;

        bool operator==(const Fields &other) const = default;
    };

    explicit Order(Fields fields) : m_fields(std::move(fields)) {}
    Order(QString id, std::optional<QString> createdByUserId, QStringList visibleToUserIds, QString sourceOfferId,
          std::optional<QString> activeSourceOfferId)
    {
        m_fields.id = std::move(id);
        m_fields.createdByUserId = std::move(createdByUserId);
        m_fields.visibleToUserIds = std::move(visibleToUserIds);
        m_fields.sourceOfferId = std::move(sourceOfferId);
        m_fields.activeSourceOfferId = std::move(activeSourceOfferId);
    }

    const Fields &fields() const { return m_fields; }

    const QString &id() const { return m_fields.id; }
    // The creator's member id or cloud uid.
    const std::optional<QString> &createdByUserId() const { return m_fields.createdByUserId; }
    // The members the order is shared with, in the order of granting.
    const QStringList &visibleToUserIds() const { return m_fields.visibleToUserIds; }
    // The offer the order was made from.
    const QString &sourceOfferId() const { return m_fields.sourceOfferId; }
    // The offer that defines the order now, after an approved revision.
    const std::optional<QString> &activeSourceOfferId() const { return m_fields.activeSourceOfferId; }
    OrderStatus status() const { return m_fields.status; }
    // The offer number as shown for this unit.
    const QString &sourceOfferNumber() const { return m_fields.sourceOfferNumber; }
    int sourceOfferUnitIndex() const { return m_fields.sourceOfferUnitIndex; }
    bool isStainless() const { return m_fields.isStainless; }
    const QString &material() const { return m_fields.material; }

    bool operator==(const Order &other) const = default;

private:
    Fields m_fields;
};

} // namespace quorvalin

Q_DECLARE_METATYPE(quorvalin::Order)
