/*
 * Reads the four notification flags from a stored map, looks them up by key, makes changed copies
 * and writes them back. Field names come from NotificationPreferenceKeys::fieldName in both
 * directions, so reading and writing agree. Objects are not altered in place: both copy methods
 * return a new value, and copyWithKey works by way of copyWith.
 */
#include "features/notifications/models/notification_preferences.h"

#include "platform/cloud/cloud_value.h"
#include "platform/errors/type_error.h"

namespace quorvalin {

namespace {

bool storedPreferenceFlag(const CloudMap &data, NotificationPreferenceKey key)
{
    const QString field = NotificationPreferenceKeys::fieldName(key);
    const CloudValue *value = data.find(field);
    // Absence means switched on, so a user without a stored choice gets all four categories.
    if (!value || value->isNull())
        return true;
    // A wrong kind is not taken for the default: one bad flag makes the whole fromFirestore call
    // throw, and the message names the field.
    if (!value->isBool())
        throw TypeError(QStringLiteral("Notification preference \"%1\" is not a boolean.").arg(field));
    return value->toBool();
}

} // namespace

bool NotificationPreferences::valueFor(NotificationPreferenceKey key) const
{
    switch (key) {
    case NotificationPreferenceKey::Orders:
        return m_orders;
    case NotificationPreferenceKey::OrderRevisions:
        return m_orderRevisions;
    case NotificationPreferenceKey::ProductionStages:
        return m_productionStages;
    case NotificationPreferenceKey::OrderCompletions:
        break;
    }
    return m_orderCompletions;
}

NotificationPreferences NotificationPreferences::copyWith(const Changes &changes) const
{
    // The values are passed by position and must follow the constructor's order; four bools
    // swapped by mistake would still compile. An explicit false counts as a change: orders = false
    // on the defaults gives false, true, true, true.
    return {changes.orders.value_or(m_orders), changes.orderRevisions.value_or(m_orderRevisions),
            changes.productionStages.value_or(m_productionStages), changes.orderCompletions.value_or(m_orderCompletions)};
}

NotificationPreferences NotificationPreferences::copyWithKey(NotificationPreferenceKey key, bool value) const
{
    // Only the chosen flag is set in the changes, so copyWith takes the other three from this
    // object.
    Changes changes;
    switch (key) {
    case NotificationPreferenceKey::Orders:
        changes.orders = value;
        break;
    case NotificationPreferenceKey::OrderRevisions:
        changes.orderRevisions = value;
        break;
    case NotificationPreferenceKey::ProductionStages:
        changes.productionStages = value;
        break;
    case NotificationPreferenceKey::OrderCompletions:
        changes.orderCompletions = value;
        break;
    }
    return copyWith(changes);
}

NotificationPreferences NotificationPreferences::fromFirestore(const CloudMap &data)
{
    return {storedPreferenceFlag(data, NotificationPreferenceKey::Orders), storedPreferenceFlag(data, NotificationPreferenceKey::OrderRevisions),
            storedPreferenceFlag(data, NotificationPreferenceKey::ProductionStages),
            storedPreferenceFlag(data, NotificationPreferenceKey::OrderCompletions)};
}

CloudMap NotificationPreferences::toFirestore() const
{
    // Walking kNotificationPreferenceKeys fixes the field order, and a key missing from that array
    // would not be saved.
    CloudMap map;
    for (const NotificationPreferenceKey key : kNotificationPreferenceKeys)
        map.insert(NotificationPreferenceKeys::fieldName(key), valueFor(key));
    map.insert(QStringLiteral("updatedAt"), CloudValue::serverTimestamp());
    return map;
}

} // namespace quorvalin
