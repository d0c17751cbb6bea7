#pragma once

#include "features/order_revisions/models/order_revision_status.h"

#include <QMetaType>
#include <QString>

#include <optional>
#include <utility>

namespace quorvalin {

// A change request on an approved order, so far with the fields that the record access rules,
// the revision permissions and the order screens read. Its other fields and its stored form
// (reader and writer) come with the order revisions feature.
class OrderRevision {
public:
    struct Fields {
        QString id;
        QString orderId;
        // The offer written for the change request; none until it is attached.
        std::optional<QString> revisionOfferId;
        OrderRevisionStatus status = OrderRevisionStatus::pendingOffer;
        int revisionNumber = 0;
        // Owner id of the user who raised the request.
        std::optional<QString> requestedByUserId;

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
    const std::optional<QString> &revisionOfferId() const { return m_fields.revisionOfferId; }
    OrderRevisionStatus status() const { return m_fields.status; }
    int revisionNumber() const { return m_fields.revisionNumber; }
    const std::optional<QString> &requestedByUserId() const { return m_fields.requestedByUserId; }

    bool operator==(const OrderRevision &other) const = default;

private:
    Fields m_fields;
};

} // namespace quorvalin

Q_DECLARE_METATYPE(quorvalin::OrderRevision)
