#include "features/reporting/utils/reporting_access_policy.h"

#include "core/utils/user_edit_policy.h"

namespace quorvalin::ReportingAccessPolicy {

bool canAccessReporting(const std::optional<AppUser> &user)
{
    if (!user)
        return false;
    return UserEditPolicy::isRootUser(*user) || user->isManager() || user->viewAllRecords() || user->approveOrders() ||
           user->enterProductionStages() || user->enterAssemblyAndDelivery() || user->createQuotes() || user->createOrders();
}

} // namespace quorvalin::ReportingAccessPolicy

// Stubs until the source rules are written.
namespace quorvalin::ReportingAccessPolicy {

bool usesCompanyRollups(const std::optional<AppUser> &) { return false; }
bool usesOpsClientAggregation(const std::optional<AppUser> &) { return false; }
bool usesScopedAggregation(const std::optional<AppUser> &) { return false; }
bool canViewProfitability(const std::optional<AppUser> &) { return false; }
bool canViewCommercialCards(const std::optional<AppUser> &) { return false; }

} // namespace quorvalin::ReportingAccessPolicy
