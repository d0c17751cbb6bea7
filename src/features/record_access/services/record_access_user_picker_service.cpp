/*
 * Filters the member list down to the people for whom a grant on this record would change
 * something. Each member passes four tests in turn, and the first one that applies drops them; the
 * order of the list is kept.
 */
#include "features/record_access/services/record_access_user_picker_service.h"

#include "core/utils/user_edit_policy.h"
#include "features/shell/utils/app_shell_access_policy.h"

namespace quorvalin::RecordAccessUserPickerService {

namespace {

bool pickerSeesEverything(const AppUser &user)
{
    return UserEditPolicy::isRootUser(user) || user.isManager() || user.viewAllRecords();
}

bool pickerCanOpenTab(const AppUser &user, RecordAccessTarget target)
{
    return target == RecordAccessTarget::Order ? AppShellAccessPolicy::canAccessOrders(user)
                                               : AppShellAccessPolicy::canAccessOffers(user);
}

} // namespace

QList<AppUser> eligibleUsers(const QList<AppUser> &users, const std::optional<QString> &creatorId, RecordAccessTarget target,
                             const QStringList &grantedIds)
{
    // A missing creator id becomes an empty one, and both switch the creator test off.
    const QString creator = creatorId.value_or(QString());
    QList<AppUser> eligible;
    for (const AppUser &user : users) {
        if (pickerSeesEverything(user))
            continue;
        if (!creator.isEmpty() && user.id() == creator)
            continue;
        // Ids are compared exactly. For members a (manager), b (creator), c (granted) and d, only
        // d can remain, provided d may open the tab.
        if (grantedIds.contains(user.id()))
            continue;
        if (!pickerCanOpenTab(user, target))
            continue;
        eligible.append(user);
    }
    return eligible;
}

} // namespace quorvalin::RecordAccessUserPickerService
