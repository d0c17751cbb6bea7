#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace quorvalin {

// A change request on an approved order, so far with only the fields that the record access
// rules read. Its other fields and its stored form (reader and writer) come with the order
// revisions feature.
class OrderRevision {
public:
    OrderRevision(QString id, QString orderId, std::optional<QString> revisionOfferId)
        : m_id(std::move(id)), m_orderId(std::move(orderId)), m_revisionOfferId(std::move(revisionOfferId))
    {
    }

    const QString &id() const { return m_id; }
    const QString &orderId() const { return m_orderId; }
    // The offer written for the change request; none until it is attached.
    const std::optional<QString> &revisionOfferId() const { return m_revisionOfferId; }

private:
    QString m_id;
    QString m_orderId;
    std::optional<QString> m_revisionOfferId;
};

} // namespace quorvalin
