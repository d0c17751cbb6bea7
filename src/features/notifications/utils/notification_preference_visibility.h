#pragma once

#include "features/auth/models/app_user.h"
#include "features/notifications/models/notification_preference_key.h"
#include "features/notifications/models/notification_preferences.h"

#include <QList>
#include <QString>

namespace quorvalin {

// Which notification categories a user may see, from the user's permission flags. Pure: the
// overloads without a root address judge the root user by the deployment's setting
// (UserEditPolicy::isRootUser); the server side passes the address it enforces.
namespace NotificationPreferenceVisibility {

bool showOrders(const AppUser &user);
bool showOrders(const AppUser &user, const QString &rootUserEmail);
bool showOrderRevisions(const AppUser &user);
bool showOrderRevisions(const AppUser &user, const QString &rootUserEmail);
bool showProductionStages(const AppUser &user);
bool showProductionStages(const AppUser &user, const QString &rootUserEmail);
bool showOrderCompletions(const AppUser &user);
bool showOrderCompletions(const AppUser &user, const QString &rootUserEmail);

bool isVisible(NotificationPreferenceKey key, const AppUser &user);
bool isVisible(NotificationPreferenceKey key, const AppUser &user, const QString &rootUserEmail);
// In key order.
QList<NotificationPreferenceKey> visibleKeysFor(const AppUser &user);
QList<NotificationPreferenceKey> visibleKeysFor(const AppUser &user, const QString &rootUserEmail);
bool hasAnyVisible(const AppUser &user);
bool hasAnyVisible(const AppUser &user, const QString &rootUserEmail);
// The cloud is available (FirebaseBootstrap::isCloudAvailable) and the user sees a category.
bool isSettingsAvailableFor(const AppUser &user);
bool isSettingsAvailableFor(const AppUser &user, bool cloudAvailable);
// The visible categories whose flag is on.
int enabledVisibleCount(const NotificationPreferences &preferences, const AppUser &user);
int enabledVisibleCount(const NotificationPreferences &preferences, const AppUser &user, const QString &rootUserEmail);

} // namespace NotificationPreferenceVisibility

} // namespace quorvalin
