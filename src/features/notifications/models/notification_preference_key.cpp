/*
 * Maps each preference key to its stored field name and to the keys of its title and description.
 * The three functions share one shape: a switch over the enumerators, with the last one answered
 * after it. The stored name also selects the field that NotificationPreferences reads and writes,
 * so changing it would orphan saved choices.
 */
#include "features/notifications/models/notification_preference_key.h"

namespace quorvalin::NotificationPreferenceKeys {

QString fieldName(NotificationPreferenceKey key)
{
    switch (key) {
    case NotificationPreferenceKey::Orders:
        return QStringLiteral("orders");
    case NotificationPreferenceKey::OrderRevisions:
        return QStringLiteral("orderRevisions");
    case NotificationPreferenceKey::ProductionStages:
        return QStringLiteral("productionStages");
    case NotificationPreferenceKey::OrderCompletions:
        // Leaving the switch here gives the function a return on every path. An enumerator added
        // without its own case would also end up below and share the "orderCompletions" field.
        break;
    }
    return QStringLiteral("orderCompletions");
}

// The names are spelled out, not derived from fieldName: the field "orderRevisions" goes with
// "order_revisions" here.
QString titleKey(NotificationPreferenceKey key)
{
    switch (key) {
    case NotificationPreferenceKey::Orders:
        return QStringLiteral("notifications_orders_title");
    case NotificationPreferenceKey::OrderRevisions:
        return QStringLiteral("notifications_order_revisions_title");
    case NotificationPreferenceKey::ProductionStages:
        return QStringLiteral("notifications_production_stages_title");
    case NotificationPreferenceKey::OrderCompletions:
        break;
    }
    return QStringLiteral("notifications_order_completions_title");
}

QString descriptionKey(NotificationPreferenceKey key)
{
    switch (key) {
    case NotificationPreferenceKey::Orders:
        return QStringLiteral("notifications_orders_description");
    case NotificationPreferenceKey::OrderRevisions:
        return QStringLiteral("notifications_order_revisions_description");
    case NotificationPreferenceKey::ProductionStages:
        return QStringLiteral("notifications_production_stages_description");
    case NotificationPreferenceKey::OrderCompletions:
        break;
    }
    // As in the other two functions, this is the answer for any value without a returning case.
    return QStringLiteral("notifications_order_completions_description");
}

} // namespace quorvalin::NotificationPreferenceKeys
