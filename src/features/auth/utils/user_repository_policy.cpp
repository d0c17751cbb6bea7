/*
 * Checks a create or an update against the edit policy and returns the member to store, which can
 * differ from the one passed in. Refusals leave as exceptions, so a caller must run the guard
 * before it writes.
 */
#include "features/auth/utils/user_repository_policy.h"

#include "core/app/deployment_settings.h"
#include "core/utils/user_edit_policy.h"
#include "features/settings/models/user_edit_policy_exception.h"
#include "features/settings/models/user_form_permissions.h"

namespace quorvalin::UserRepositoryPolicy {

AppUser guardCreate(const AppUser &user, const std::optional<AppUser> &actor)
{
    return guardCreate(user, actor, DeploymentSettings::instance().rootUserEmail);
}

AppUser guardCreate(const AppUser &user, const std::optional<AppUser> &actor, const QString &rootUserEmail)
{
    // Cleared before the test, so a root flag set by the caller has no part in it.
    const AppUser created = user.copyWith({.isRoot = false});
    if (UserEditPolicy::isRootUser(created, rootUserEmail) && !(actor && UserEditPolicy::isRootUser(*actor, rootUserEmail)))
        throw UserEditPolicyException(UserEditBlockReason::CannotEditRoot);
    return UserEditPolicy::withManagerPermissions(created);
}

AppUser guardUpdate(const QList<AppUser> &users, const std::optional<AppUser> &actor, const AppUser &existing, const AppUser &updated)
{
    // Judges the stored record, so changing the address in the form does not get round this check.
    if (UserEditPolicy::isRootUser(existing) && !UserEditPolicy::isSelf(actor, existing))
        throw UserEditPolicyException(UserEditBlockReason::CannotEditRoot);
    if (UserEditPolicy::wouldRemoveLastManager(users, UserFormPermissions::fromUser(updated), existing))
        throw UserEditPolicyException(UserEditBlockReason::CannotDeleteLastManager);
    // Reached only when both refusals were passed.
    return UserEditPolicy::applyUpdateGuards(actor, updated, existing);
}

} // namespace quorvalin::UserRepositoryPolicy
