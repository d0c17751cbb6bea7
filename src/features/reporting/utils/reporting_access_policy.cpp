/*
 * Turns the signed-in user's flags into yes-or-no answers about reports. The source rules follow a
 * fixed priority, full sight, then operations flags, then sales flags, so a user who holds several
 * gets the source of the first match.
 */
#include "features/reporting/utils/reporting_access_policy.h"

#include "features/offers/utils/discount_request_query_scope.h"

namespace quorvalin::ReportingAccessPolicy {

namespace {

bool hasOperationsFlag(const AppUser &user)
{
    return user.approveOrders() || user.enterProductionStages() || user.enterAssemblyAndDelivery();
}

bool hasSalesFlag(const AppUser &user)
{
    return user.createQuotes() || user.createOrders();
}

// Root users and managers read every discount request, and with it every figure.
bool seesEverything(const std::optional<AppUser> &user)
{
    return DiscountRequestQueryScope::canReadAllRequests(user) || (user && user->viewAllRecords());
}

} // namespace

bool canAccessReporting(const std::optional<AppUser> &user)
{
    if (!user)
        return false;
    return seesEverything(user) || hasOperationsFlag(*user) || hasSalesFlag(*user);
}

bool usesCompanyRollups(const std::optional<AppUser> &user)
{
    return seesEverything(user);
}

bool usesOpsClientAggregation(const std::optional<AppUser> &user)
{
    return user && !usesCompanyRollups(user) && hasOperationsFlag(*user);
}

bool usesScopedAggregation(const std::optional<AppUser> &user)
{
    // canAccessReporting must stay first: it fails without a user, which lets the later terms
    // dereference the optional.
    return canAccessReporting(user) && !usesCompanyRollups(user) && !hasOperationsFlag(*user) && hasSalesFlag(*user);
}

bool canViewProfitability(const std::optional<AppUser> &user)
{
    // Unless canReadAllRequests holds, viewAllRecords without viewFinancialRecords gives the
    // company roll-ups but no profitability.
    return DiscountRequestQueryScope::canReadAllRequests(user) ||
           (user && user->viewAllRecords() && user->viewFinancialRecords());
}

bool canViewCommercialCards(const std::optional<AppUser> &user)
{
    if (!user)
        return false;
    if (seesEverything(user))
        return true;
    // Operations flags win here too: approveOrders together with createQuotes hides the commercial
    // cards.
    return !hasOperationsFlag(*user) && hasSalesFlag(*user);
}

} // namespace quorvalin::ReportingAccessPolicy

