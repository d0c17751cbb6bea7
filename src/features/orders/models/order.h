#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace quorvalin {

// One production order, so far with only the fields that the record access rules read. Its
// other fields and its stored form (reader and writer) come with the orders feature.
class Order {
public:
    Order(QString id, std::optional<QString> createdByUserId, QStringList visibleToUserIds, QString sourceOfferId,
          std::optional<QString> activeSourceOfferId)
        : m_id(std::move(id)), m_createdByUserId(std::move(createdByUserId)), m_visibleToUserIds(std::move(visibleToUserIds)),
          m_sourceOfferId(std::move(sourceOfferId)), m_activeSourceOfferId(std::move(activeSourceOfferId))
    {
    }

    const QString &id() const { return m_id; }
    // The creator's member id or cloud uid.
    const std::optional<QString> &createdByUserId() const { return m_createdByUserId; }
    // The members the order is shared with, in the order of granting.
    const QStringList &visibleToUserIds() const { return m_visibleToUserIds; }
    // The offer the order was made from.
    const QString &sourceOfferId() const { return m_sourceOfferId; }
    // The offer that defines the order now, after an approved revision.
    const std::optional<QString> &activeSourceOfferId() const { return m_activeSourceOfferId; }

private:
    QString m_id;
    std::optional<QString> m_createdByUserId;
    QStringList m_visibleToUserIds;
    QString m_sourceOfferId;
    std::optional<QString> m_activeSourceOfferId;
};

} // namespace quorvalin
