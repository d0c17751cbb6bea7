#pragma once

#include <QString>

#include <array>

namespace quorvalin {

// The categories of order events a user may choose to be notified about. Lists of keys are
// always in this order.
enum class NotificationPreferenceKey { Orders, OrderRevisions, ProductionStages, OrderCompletions };

inline constexpr std::array<NotificationPreferenceKey, 4> kNotificationPreferenceKeys = {
    NotificationPreferenceKey::Orders,
    NotificationPreferenceKey::OrderRevisions,
    NotificationPreferenceKey::ProductionStages,
    NotificationPreferenceKey::OrderCompletions,
};

namespace NotificationPreferenceKeys {

// The stored field of the key: "orders", "orderRevisions", "productionStages", "orderCompletions".
QString fieldName(NotificationPreferenceKey key);
// "notifications_orders_title" and its siblings.
QString titleKey(NotificationPreferenceKey key);
// "notifications_orders_description" and its siblings.
QString descriptionKey(NotificationPreferenceKey key);

} // namespace NotificationPreferenceKeys

} // namespace quorvalin
