/*
 * Turns the member's role into a read scope, with requesterFilterUserId built on
 * canReadAllRequests.
 */
#include "features/offers/utils/discount_request_query_scope.h"

#include "core/utils/user_edit_policy.h"

namespace quorvalin {

bool DiscountRequestQueryScope::canReadAllRequests(const std::optional<AppUser> &user)
{
    return user && (UserEditPolicy::isRootUser(*user) || user->isManager());
}

std::optional<QString> DiscountRequestQueryScope::requesterFilterUserId(const std::optional<AppUser> &user)
{
    // An empty filter has two meanings, nobody and everything; canReadAllRequests tells them
    // apart.
    if (!user || canReadAllRequests(user))
        return std::nullopt;
    return user->id();
}

} // namespace quorvalin
