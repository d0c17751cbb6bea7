/*
 * Turns a user's permission flags into the notification categories shown to that user. The public
 * functions build a short-lived VisibilityFlags, which settles the root question once, and ask it
 * for one rule, a key list or a count. visible maps a key to its rule, and both visibleKeys and
 * enabledCount go through it, so the list and the count agree. Overloads that take a root address
 * differ just in how the root user is recognised.
 */
#include "features/notifications/utils/notification_preference_visibility.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/utils/user_edit_policy.h"

#include <algorithm>

namespace quorvalin::NotificationPreferenceVisibility {

namespace {

// The rules on the user's flags once the root test is decided.
struct VisibilityFlags {
    // Held by reference, so an instance must not outlive its user; the functions below use it
    // within one expression.
    const AppUser &user;
    bool root;

    bool orders() const
    {
        return root || user.isManager() || user.viewAllRecords() || user.approveOrders() || user.createOrders();
    }
    // Wider than orders: a user whose one flag is enterAssemblyAndDelivery gets this category and
    // no other, so visibleKeys returns a single key.
    bool orderRevisions() const { return orders() || user.enterProductionStages() || user.enterAssemblyAndDelivery(); }
    // Accepts whatever orders accepts, plus enterProductionStages. A user with that flag alone
    // sees revisions, stages and completions but not Orders, three keys in all.
    bool productionStages() const
    {
        return root || user.isManager() || user.viewAllRecords() || user.createOrders() || user.approveOrders()
            || user.enterProductionStages();
    }
    // Since productionStages covers all that orders accepts, the result equals productionStages;
    // naming both keeps completions visible to order users if that rule is narrowed.
    bool orderCompletions() const { return orders() || productionStages(); }

    bool visible(NotificationPreferenceKey key) const
    {
        switch (key) {
        case NotificationPreferenceKey::Orders:
            return orders();
        case NotificationPreferenceKey::OrderRevisions:
            return orderRevisions();
        case NotificationPreferenceKey::ProductionStages:
            return productionStages();
        case NotificationPreferenceKey::OrderCompletions:
            // Leaves the switch so that the function ends in a return on every path.
            break;
        }
        return orderCompletions();
    }

    QList<NotificationPreferenceKey> visibleKeys() const
    {
        QList<NotificationPreferenceKey> keys;
        for (const NotificationPreferenceKey key : kNotificationPreferenceKeys) {
            if (visible(key))
                keys.push_back(key);
        }
        return keys;
    }

    int enabledCount(const NotificationPreferences &preferences) const
    {
        // A flag left on for a hidden category adds nothing, because a key must be both visible
        // and switched on to count.
        return int(std::count_if(kNotificationPreferenceKeys.begin(), kNotificationPreferenceKeys.end(),
                                 [&](NotificationPreferenceKey key) { return visible(key) && preferences.valueFor(key); }));
    }
};

VisibilityFlags visibilityFlagsOf(const AppUser &user)
{
    return {user, UserEditPolicy::isRootUser(user)};
}

VisibilityFlags visibilityFlagsOf(const AppUser &user, const QString &rootUserEmail)
{
    return {user, UserEditPolicy::isRootUser(user, rootUserEmail)};
}

} // namespace

bool showOrders(const AppUser &user) { return visibilityFlagsOf(user).orders(); }
bool showOrders(const AppUser &user, const QString &rootUserEmail) { return visibilityFlagsOf(user, rootUserEmail).orders(); }
bool showOrderRevisions(const AppUser &user) { return visibilityFlagsOf(user).orderRevisions(); }
bool showOrderRevisions(const AppUser &user, const QString &rootUserEmail) { return visibilityFlagsOf(user, rootUserEmail).orderRevisions(); }
bool showProductionStages(const AppUser &user) { return visibilityFlagsOf(user).productionStages(); }
bool showProductionStages(const AppUser &user, const QString &rootUserEmail) { return visibilityFlagsOf(user, rootUserEmail).productionStages(); }
bool showOrderCompletions(const AppUser &user) { return visibilityFlagsOf(user).orderCompletions(); }
bool showOrderCompletions(const AppUser &user, const QString &rootUserEmail) { return visibilityFlagsOf(user, rootUserEmail).orderCompletions(); }

bool isVisible(NotificationPreferenceKey key, const AppUser &user) { return visibilityFlagsOf(user).visible(key); }
bool isVisible(NotificationPreferenceKey key, const AppUser &user, const QString &rootUserEmail)
{
    return visibilityFlagsOf(user, rootUserEmail).visible(key);
}

QList<NotificationPreferenceKey> visibleKeysFor(const AppUser &user) { return visibilityFlagsOf(user).visibleKeys(); }
QList<NotificationPreferenceKey> visibleKeysFor(const AppUser &user, const QString &rootUserEmail)
{
    return visibilityFlagsOf(user, rootUserEmail).visibleKeys();
}

bool hasAnyVisible(const AppUser &user) { return !visibleKeysFor(user).isEmpty(); }
bool hasAnyVisible(const AppUser &user, const QString &rootUserEmail) { return !visibleKeysFor(user, rootUserEmail).isEmpty(); }

bool isSettingsAvailableFor(const AppUser &user) { return isSettingsAvailableFor(user, FirebaseBootstrap::isCloudAvailable()); }
// With the cloud off the user's flags are not examined. The root user is judged by the
// deployment's setting, as no address is passed.
bool isSettingsAvailableFor(const AppUser &user, bool cloudAvailable) { return cloudAvailable && hasAnyVisible(user); }

int enabledVisibleCount(const NotificationPreferences &preferences, const AppUser &user)
{
    return visibilityFlagsOf(user).enabledCount(preferences);
}

int enabledVisibleCount(const NotificationPreferences &preferences, const AppUser &user, const QString &rootUserEmail)
{
    return visibilityFlagsOf(user, rootUserEmail).enabledCount(preferences);
}

} // namespace quorvalin::NotificationPreferenceVisibility
