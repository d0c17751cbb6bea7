#pragma once

#include "features/notifications/models/notification_preference_key.h"
#include "platform/cloud/cloud_map.h"

#include <optional>

namespace quorvalin {

// Which categories of order events reach the user as notifications; each flag is true unless
// the user turned it off.
class NotificationPreferences {
public:
    NotificationPreferences() = default;
    NotificationPreferences(bool orders, bool orderRevisions, bool productionStages, bool orderCompletions)
        : m_orders(orders), m_orderRevisions(orderRevisions), m_productionStages(productionStages),
          m_orderCompletions(orderCompletions)
    {
    }

    bool orders() const { return m_orders; }
    bool orderRevisions() const { return m_orderRevisions; }
    bool productionStages() const { return m_productionStages; }
    bool orderCompletions() const { return m_orderCompletions; }
    bool valueFor(NotificationPreferenceKey key) const;

    struct Changes {
        std::optional<bool> orders = {};
        std::optional<bool> orderRevisions = {};
        std::optional<bool> productionStages = {};
        std::optional<bool> orderCompletions = {};
    };
    NotificationPreferences copyWith(const Changes &changes) const;
    NotificationPreferences copyWithKey(NotificationPreferenceKey key, bool value) const;

    // A missing or null flag reads true; a flag of another kind than boolean throws TypeError.
    // Other fields ("updatedAt") are not read.
    static NotificationPreferences fromFirestore(const CloudMap &data);
    // The merge write: the four flags in key order and "updatedAt" as the server's time.
    CloudMap toFirestore() const;

    bool operator==(const NotificationPreferences &other) const = default;

private:
    bool m_orders = true;
    bool m_orderRevisions = true;
    bool m_productionStages = true;
    bool m_orderCompletions = true;
};

} // namespace quorvalin
