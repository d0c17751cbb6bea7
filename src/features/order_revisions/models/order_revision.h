#pragma once

#include "common/utils/local_date_time.h"
#include "features/order_revisions/models/order_revision_operational_cost_bearer.h"
#include "features/order_revisions/models/order_revision_reason.h"
#include "features/order_revisions/models/order_revision_requested_configuration.h"
#include "features/order_revisions/models/order_revision_status.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace quorvalin {

// Optional replacements for a copy of a revision. Each clear flag wins over the values given for
// the fields it empties.
struct OrderRevisionCopyWith {
    std::optional<QString> revisionOfferId = {};
    std::optional<QString> revisionOfferNumber = {};
    std::optional<OrderRevisionReason> reason = {};
    std::optional<QString> reasonNote = {};
    std::optional<OrderRevisionOperationalCostBearer> operationalCostBearer = {};
    std::optional<double> operationalCostInclVat = {};
    std::optional<OrderRevisionStatus> status = {};
    std::optional<LocalDateTime> offerCreatedAt = {};
    std::optional<QString> offerCreatedByUserId = {};
    std::optional<LocalDateTime> customerApprovedAt = {};
    std::optional<QString> customerApprovedByUserId = {};
    std::optional<LocalDateTime> rejectedAt = {};
    std::optional<QString> rejectedByUserId = {};
    std::optional<QString> rejectionReason = {};
    // Empties revisionOfferId and revisionOfferNumber.
    bool clearRevisionOffer = false;
    // Empties the bearer and sets the cost to 0.
    bool clearOperationalCost = false;
    // Empties rejectedAt, rejectedByUserId and rejectionReason.
    bool clearRejection = false;
};

// A change request on an approved order: the order is to be built to another configuration. One
// revision per order of a grouped request, joined by revisionGroupId. Immutable.
class OrderRevision {
public:
    struct Fields {
        // Version-4 UUID: the cloud document id and the key of the local copy.
        QString id;
        QString orderId;
        // 1, 2, 3 ... per order; revision N produces production run N.
        int revisionNumber = 0;
        // The revision offer (its id equals its number) once attached.
        std::optional<QString> revisionOfferId;
        std::optional<QString> revisionOfferNumber;
        OrderRevisionRequestedConfiguration requestedConfiguration;
        OrderRevisionReason reason = OrderRevisionReason::assemblySpace;
        QString reasonNote;
        // None until the offer is attached.
        std::optional<OrderRevisionOperationalCostBearer> operationalCostBearer;
        // Of the whole revision offer, in its currency, VAT included unless it is VAT-free; 0: none.
        double operationalCostInclVat = 0;
        OrderRevisionStatus status = OrderRevisionStatus::pendingOffer;
        LocalDateTime requestedAt;
        // Owner ids (the cloud account's id when there is one) of the acting users.
        std::optional<QString> requestedByUserId;
        std::optional<LocalDateTime> offerCreatedAt;
        std::optional<QString> offerCreatedByUserId;
        std::optional<LocalDateTime> customerApprovedAt;
        std::optional<QString> customerApprovedByUserId;
        std::optional<LocalDateTime> rejectedAt;
        std::optional<QString> rejectedByUserId;
        std::optional<QString> rejectionReason;
        // Shared by the revisions of one grouped request; none for a single order.
        std::optional<QString> revisionGroupId;
        // The requesting order first, then the others in the order chosen; empty for one order.
        QStringList groupedOrderIds;
        int schemaVersion = 2;

        bool operator==(const Fields &other) const = default;
    };

    OrderRevision() = default;
    explicit OrderRevision(Fields fields) : m_fields(std::move(fields)) {}
    OrderRevision(QString id, QString orderId, std::optional<QString> revisionOfferId)
    {
        m_fields.id = std::move(id);
        m_fields.orderId = std::move(orderId);
        m_fields.revisionOfferId = std::move(revisionOfferId);
    }

    const Fields &fields() const { return m_fields; }
    const QString &id() const { return m_fields.id; }
    const QString &orderId() const { return m_fields.orderId; }
    int revisionNumber() const { return m_fields.revisionNumber; }
    const std::optional<QString> &revisionOfferId() const { return m_fields.revisionOfferId; }
    const std::optional<QString> &revisionOfferNumber() const { return m_fields.revisionOfferNumber; }
    const OrderRevisionRequestedConfiguration &requestedConfiguration() const { return m_fields.requestedConfiguration; }
    OrderRevisionReason reason() const { return m_fields.reason; }
    const QString &reasonNote() const { return m_fields.reasonNote; }
    const std::optional<OrderRevisionOperationalCostBearer> &operationalCostBearer() const { return m_fields.operationalCostBearer; }
    double operationalCostInclVat() const { return m_fields.operationalCostInclVat; }
    OrderRevisionStatus status() const { return m_fields.status; }
    const LocalDateTime &requestedAt() const { return m_fields.requestedAt; }
    const std::optional<QString> &requestedByUserId() const { return m_fields.requestedByUserId; }
    const std::optional<LocalDateTime> &offerCreatedAt() const { return m_fields.offerCreatedAt; }
    const std::optional<QString> &offerCreatedByUserId() const { return m_fields.offerCreatedByUserId; }
    const std::optional<LocalDateTime> &customerApprovedAt() const { return m_fields.customerApprovedAt; }
    const std::optional<QString> &customerApprovedByUserId() const { return m_fields.customerApprovedByUserId; }
    const std::optional<LocalDateTime> &rejectedAt() const { return m_fields.rejectedAt; }
    const std::optional<QString> &rejectedByUserId() const { return m_fields.rejectedByUserId; }
    const std::optional<QString> &rejectionReason() const { return m_fields.rejectionReason; }
    const std::optional<QString> &revisionGroupId() const { return m_fields.revisionGroupId; }
    const QStringList &groupedOrderIds() const { return m_fields.groupedOrderIds; }
    int schemaVersion() const { return m_fields.schemaVersion; }

    // groupedOrderIds when it names 2 or more orders, else just orderId.
    QStringList effectiveGroupedOrderIds() const
    {
        return m_fields.groupedOrderIds.size() >= 2 ? m_fields.groupedOrderIds : QStringList{m_fields.orderId};
    }
    bool isGrouped() const { return effectiveGroupedOrderIds().size() >= 2; }

    // id, order, number, request, group and schema never change.
    OrderRevision copyWith(const OrderRevisionCopyWith &changes) const;

    bool operator==(const OrderRevision &other) const = default;

private:
    Fields m_fields;
};

} // namespace quorvalin

Q_DECLARE_METATYPE(quorvalin::OrderRevision)
