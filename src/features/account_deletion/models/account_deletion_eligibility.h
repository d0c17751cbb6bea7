#pragma once

#include "features/account_deletion/models/account_deletion_scope.h"

namespace quorvalin {

// What deleting a member's account would remove: the member alone, or the organisation with the
// other members that go with it.
class AccountDeletionEligibility {
public:
    static AccountDeletionEligibility allowed(AccountDeletionScope scope, int otherTenantUserCount = 0)
    {
        return AccountDeletionEligibility(scope, otherTenantUserCount);
    }

    AccountDeletionScope scope() const { return m_scope; }
    // For the tenant scope: the other members deleted with it; 0 otherwise.
    int otherTenantUserCount() const { return m_otherTenantUserCount; }

    friend bool operator==(const AccountDeletionEligibility &, const AccountDeletionEligibility &) = default;

private:
    AccountDeletionEligibility(AccountDeletionScope scope, int otherTenantUserCount)
        : m_scope(scope), m_otherTenantUserCount(otherTenantUserCount)
    {
    }

    AccountDeletionScope m_scope;
    int m_otherTenantUserCount;
};

} // namespace quorvalin
