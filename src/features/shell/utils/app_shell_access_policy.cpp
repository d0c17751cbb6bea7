/*
 * Answers access questions from the optional user and the cloud flag alone, keeping no state, so
 * an answer holds only for the moment of the call. The tab predicates settle the absent user
 * first, because the later tests dereference the optional. canAccessShellTab picks the predicate
 * for a tab id, and defaultShellTab tries them in a fixed order.
 */
#include "features/shell/utils/app_shell_access_policy.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/utils/user_edit_policy.h"
#include "features/reporting/utils/reporting_access_policy.h"
#include "features/shell/models/app_shell_tab.h"

namespace quorvalin::AppShellAccessPolicy {

bool isLocalOnlyMode()
{
    return !FirebaseBootstrap::isCloudAvailable();
}

bool canAccessOffers(const std::optional<AppUser> &user)
{
    if (!user)
        return false;
    return UserEditPolicy::isRootUser(*user) || user->isManager() || user->createQuotes() || user->viewAllRecords();
}

bool canAccessOrders(const std::optional<AppUser> &user)
{
    if (!user)
        return false;
    return UserEditPolicy::isRootUser(*user) || user->isManager() || user->createOrders() || user->approveOrders() ||
           user->viewAllRecords() || user->enterProductionStages() || user->enterAssemblyAndDelivery();
}

bool canAccessConfigurator(const std::optional<AppUser> &user)
{
    // The cloud flag counts only while nobody is signed in; local-only mode gives a signed-in
    // member no extra right.
    if (!user)
        return isLocalOnlyMode();
    return UserEditPolicy::isRootUser(*user) || user->isManager() || user->createQuotes();
}

bool canAccessShellTab(int tabId, const std::optional<AppUser> &user)
{
    switch (tabId) {
    case AppShellTab::kOffers:
        return canAccessOffers(user);
    case AppShellTab::kOrders:
        return canAccessOrders(user);
    case AppShellTab::kConfigurator:
        return canAccessConfigurator(user);
    case AppShellTab::kReporting:
        return ReportingAccessPolicy::canAccessReporting(user);
    case AppShellTab::kSettings:
        return user.has_value();
    default:
        return false;
    }
}

int defaultShellTab(const std::optional<AppUser> &user)
{
    // Has to come first: both list checks below refuse an absent user, so this case would
    // otherwise fall through to settings.
    if (!user && isLocalOnlyMode())
        return AppShellTab::kConfigurator;
    // A member with only viewAllRecords passes both list checks and lands on orders; one with only
    // createQuotes fails here and gets offers.
    if (canAccessOrders(user))
        return AppShellTab::kOrders;
    if (canAccessOffers(user))
        return AppShellTab::kOffers;
    return AppShellTab::kSettings;
}

} // namespace quorvalin::AppShellAccessPolicy
