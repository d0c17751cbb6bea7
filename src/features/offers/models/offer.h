#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace quorvalin {

// The quote record, so far with only the fields that the record access rules read. Its other
// fields and its stored form (reader and writer) come with the offers feature.
class Offer {
public:
    Offer(QString id, std::optional<QString> createdByUserId, QStringList visibleToUserIds)
        : m_id(std::move(id)), m_createdByUserId(std::move(createdByUserId)), m_visibleToUserIds(std::move(visibleToUserIds))
    {
    }

    const QString &id() const { return m_id; }
    // The creator's member id or cloud uid.
    const std::optional<QString> &createdByUserId() const { return m_createdByUserId; }
    // The members the offer is shared with, in the order of granting.
    const QStringList &visibleToUserIds() const { return m_visibleToUserIds; }

private:
    QString m_id;
    std::optional<QString> m_createdByUserId;
    QStringList m_visibleToUserIds;
};

} // namespace quorvalin
