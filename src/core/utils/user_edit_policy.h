#pragma once

#include "features/auth/models/app_user.h"
#include "features/settings/models/user_form_permissions.h"

#include <QList>
#include <QString>

#include <optional>

namespace quorvalin {

// Who is the root user, whom the users list shows, who may edit whom, and how an edited member
// is merged with the stored one. Stateless; an absent actor gets the refusing answer.
namespace UserEditPolicy {

// isRoot, or the e-mail equal to the deployment's rootUserEmail after normalizeEmail. An empty
// setting matches nobody, not even a member without an e-mail.
bool isRootUser(const AppUser &user);
// Same, against the given root address instead of the deployment's.
bool isRootUser(const AppUser &user, const QString &rootUserEmail);
bool isSelf(const std::optional<AppUser> &actor, const AppUser &target);
bool canShareConfiguratorPrice(const std::optional<AppUser> &user);
bool canShareConfiguratorPrice(const std::optional<AppUser> &user, const QString &rootUserEmail);
QList<AppUser> usersVisibleTo(const std::optional<AppUser> &viewer, const QList<AppUser> &users);
bool canOpenEditor(const std::optional<AppUser> &actor, const AppUser &target);
bool canEditName(const std::optional<AppUser> &actor, const AppUser &target);
bool canEditPermissions(const std::optional<AppUser> &actor, const AppUser &target);
bool canEditPermissions(const std::optional<AppUser> &actor, const AppUser &target, const QString &rootUserEmail);
// Ending the target's session and switching the target's access.
bool canRevokeSession(const std::optional<AppUser> &actor, const AppUser &target);
bool canRevokeSession(const std::optional<AppUser> &actor, const AppUser &target, const QString &rootUserEmail);
// A manager holds every permission.
AppUser withManagerPermissions(const AppUser &user);
bool wouldRemoveLastManager(const QList<AppUser> &companyUsers, const UserFormPermissions &form, const AppUser &storedTarget);
// The record that may be written when the actor saves the edited form of the stored member.
AppUser applyUpdateGuards(const std::optional<AppUser> &actor, const AppUser &edited, const AppUser &stored);
// The overloads with a root address judge against it instead of the deployment's: the server
// side's access rules are given the address they enforce.
AppUser applyUpdateGuards(const std::optional<AppUser> &actor, const AppUser &edited, const AppUser &stored, const QString &rootUserEmail);

} // namespace UserEditPolicy

} // namespace quorvalin
