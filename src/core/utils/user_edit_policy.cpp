/*
 * Decides what one member may see or change about another, and builds the record that a saved form
 * may write. The checks rest on isRootUser and isSelf, with the manager flag as the second rank
 * below root. Overloads without a root address read it from DeploymentSettings at each call, so
 * they follow the current setting. applyUpdateGuards joins the permission check to a
 * field-by-field merge, so that form values take effect only where the rules allow.
 */
#include "core/utils/user_edit_policy.h"

#include "core/app/deployment_settings.h"
#include "core/utils/app_user_lookup.h"

namespace quorvalin::UserEditPolicy {

namespace {

bool isRootEmail(const QString &email, const QString &rootUserEmail)
{
    const QString root = normalizeEmail(rootUserEmail);
    // An unset address must not make every member without an e-mail the root user.
    return !root.isEmpty() && normalizeEmail(email) == root;
}

int managerCount(const QList<AppUser> &users)
{
    int count = 0;
    for (const AppUser &user : users)
        count += user.isManager() ? 1 : 0;
    return count;
}

} // namespace

bool isRootUser(const AppUser &user, const QString &rootUserEmail)
{
    // Either test is enough: the flag counts even when no root address is configured, and a
    // matching address counts without the flag.
    return user.isRoot() || isRootEmail(user.email(), rootUserEmail);
}

bool isRootUser(const AppUser &user)
{
    return isRootUser(user, DeploymentSettings::instance().rootUserEmail);
}

bool isSelf(const std::optional<AppUser> &actor, const AppUser &target)
{
    return actor && actor->id() == target.id();
}

bool canShareConfiguratorPrice(const std::optional<AppUser> &user)
{
    return user && (user->isManager() || isRootUser(*user));
}

bool canShareConfiguratorPrice(const std::optional<AppUser> &user, const QString &rootUserEmail)
{
    return user && (user->isManager() || isRootUser(*user, rootUserEmail));
}

QList<AppUser> usersVisibleTo(const std::optional<AppUser> &viewer, const QList<AppUser> &users)
{
    // False without a viewer, so root users are then left out just as they are for an ordinary
    // member.
    const bool viewerIsRoot = viewer && isRootUser(*viewer);
    QList<AppUser> visible;
    for (const AppUser &user : users) {
        if (viewerIsRoot || !isRootUser(user))
            visible.append(user);
    }
    return visible;
}

bool canOpenEditor(const std::optional<AppUser> &actor, const AppUser &target)
{
    // Refuses one case, a root user's record opened by someone else. An absent actor is not tested
    // here, which is why canEditName does that itself.
    return !(isRootUser(target) && !isSelf(actor, target));
}

bool canEditName(const std::optional<AppUser> &actor, const AppUser &target)
{
    return actor && canOpenEditor(actor, target);
}

bool canEditPermissions(const std::optional<AppUser> &actor, const AppUser &target)
{
    return canEditPermissions(actor, target, DeploymentSettings::instance().rootUserEmail);
}

bool canEditPermissions(const std::optional<AppUser> &actor, const AppUser &target, const QString &rootUserEmail)
{
    // These refusals come before the actor's own rank is looked at, so even a root user cannot
    // change their own permissions.
    if (!actor || isSelf(actor, target) || isRootUser(target, rootUserEmail))
        return false;
    if (isRootUser(*actor, rootUserEmail))
        return true;
    // Any other editor re-permissions non-managers only; who reaches the form is the screens' call.
    return !target.isManager();
}

bool canRevokeSession(const std::optional<AppUser> &actor, const AppUser &target)
{
    return canRevokeSession(actor, target, DeploymentSettings::instance().rootUserEmail);
}

bool canRevokeSession(const std::optional<AppUser> &actor, const AppUser &target, const QString &rootUserEmail)
{
    if (!actor || !(actor->isManager() || isRootUser(*actor, rootUserEmail)))
        return false;
    // Unlike in canEditPermissions, another manager is an acceptable target for a manager here.
    return !isSelf(actor, target) && !isRootUser(target, rootUserEmail);
}

AppUser withManagerPermissions(const AppUser &user)
{
    if (!user.isManager())
        return user;
    return user.copyWith({
        .viewAllRecords = true,
        .viewFinancialRecords = true,
        .createQuotes = true,
        .createOrders = true,
        .approveOrders = true,
        .enterProductionStages = true,
        .enterAssemblyAndDelivery = true,
    });
}

bool wouldRemoveLastManager(const QList<AppUser> &companyUsers, const UserFormPermissions &form, const AppUser &storedTarget)
{
    // Expects the list as it stands before the save, with the target still counted: one manager
    // gives 1 and the demotion is reported, two give 2 and it is not.
    return storedTarget.isManager() && !form.isManager() && managerCount(companyUsers) <= 1;
}

AppUser applyUpdateGuards(const std::optional<AppUser> &actor, const AppUser &edited, const AppUser &stored)
{
    return applyUpdateGuards(actor, edited, stored, DeploymentSettings::instance().rootUserEmail);
}

AppUser applyUpdateGuards(const std::optional<AppUser> &actor, const AppUser &edited, const AppUser &stored, const QString &rootUserEmail)
{
    // Compared with the stored id, not the edited one, so the id inside the form has no say in who
    // counts as self.
    const bool self = isSelf(actor, stored);
    // Someone else's save leaves a root user's record wholly unchanged, name and photo included.
    if (isRootUser(stored, rootUserEmail) && !self)
        return stored;
    if (self) {
        // Nobody changes their own flags, e-mail or password demand through the form.
        return stored.copyWith({
            .name = edited.name().trimmed(),
            .profilePhotoUrl = edited.profilePhotoUrl(),
            .profilePhotoBase64 = edited.profilePhotoBase64(),
        });
    }
    // One decision picks the source of all permission flags. Without the right to edit them they
    // stay as stored, while name and photo still come from the form.
    const AppUser &flags = canEditPermissions(actor, stored, rootUserEmail) ? edited : stored;
    // Built on the stored id: a form record carrying another id must not overwrite another member.
    const AppUser merged = AppUser(stored.id(), edited.name(), stored.email()).copyWith({
        .profilePhotoUrl = edited.profilePhotoUrl(),
        .profilePhotoBase64 = edited.profilePhotoBase64(),
        .isRoot = stored.isRoot(),
        .isManager = flags.isManager(),
        .viewAllRecords = flags.viewAllRecords(),
        .viewFinancialRecords = flags.viewFinancialRecords(),
        .createQuotes = flags.createQuotes(),
        .createOrders = flags.createOrders(),
        .approveOrders = flags.approveOrders(),
        .enterProductionStages = flags.enterProductionStages(),
        .enterAssemblyAndDelivery = flags.enterAssemblyAndDelivery(),
        .mustChangePassword = stored.mustChangePassword(),
    });
    // Has to follow the merge, because it reads the merged manager flag: a member promoted with
    // nothing else ticked leaves here with all seven permissions.
    return withManagerPermissions(merged);
}

} // namespace quorvalin::UserEditPolicy
