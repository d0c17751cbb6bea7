#pragma once

#include "features/orders/models/order_status.h"
#include "features/settings/models/resolved_thickness_snapshot.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <cstdint>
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
        // How many tank units the source offer holds.
        int sourceOfferQuantity = 1;
        std::int64_t aFull = 0;
        std::int64_t aHalf = 0;
        std::int64_t bFull = 0;
        std::int64_t bHalf = 0;
        std::int64_t hFull = 0;
        std::int64_t hHalf = 0;
        bool isStainless = false;
        bool isOfficial = false;
        QString material;
        std::optional<ResolvedThicknessSnapshot> thicknessSnapshot;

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
    int sourceOfferQuantity() const { return m_fields.sourceOfferQuantity; }
    std::int64_t aFull() const { return m_fields.aFull; }
    std::int64_t aHalf() const { return m_fields.aHalf; }
    std::int64_t bFull() const { return m_fields.bFull; }
    std::int64_t bHalf() const { return m_fields.bHalf; }
    std::int64_t hFull() const { return m_fields.hFull; }
    std::int64_t hHalf() const { return m_fields.hHalf; }
    bool isStainless() const { return m_fields.isStainless; }
    bool isOfficial() const { return m_fields.isOfficial; }
    const std::optional<ResolvedThicknessSnapshot> &thicknessSnapshot() const { return m_fields.thicknessSnapshot; }
    const QString &material() const { return m_fields.material; }

    bool operator==(const Order &other) const = default;

private:
    Fields m_fields;
};

} // namespace quorvalin

Q_DECLARE_METATYPE(quorvalin::Order)
