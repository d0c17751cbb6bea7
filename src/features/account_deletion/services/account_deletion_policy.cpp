/*
 * Derives the deletion scope from the member's root flag alone; the member list matters only for a
 * root's count.
 */
#include "features/account_deletion/services/account_deletion_policy.h"

#include <algorithm>

namespace quorvalin {

AccountDeletionEligibility AccountDeletionPolicy::evaluate(const std::vector<AppUser> &members, const AppUser &member)
{
    if (!member.isRoot())
        return AccountDeletionEligibility::allowed(AccountDeletionScope::Personal);
    // Compares ids: members a, b and c with root a give 2.
    const auto others = std::count_if(members.begin(), members.end(), [&](const AppUser &other) { return other.id() != member.id(); });
    return AccountDeletionEligibility::allowed(AccountDeletionScope::Tenant, int(others));
}

} // namespace quorvalin
