#pragma once

#include "features/account_deletion/models/account_deletion_eligibility.h"
#include "features/auth/models/app_user.h"

#include <vector>

namespace quorvalin {

// Who deletes what: the company's root administrator (the stored isRoot flag itself, not the
// root e-mail rule) deletes the organisation with every other member, active or not; everyone
// else, managers too, only the own account.
namespace AccountDeletionPolicy {

AccountDeletionEligibility evaluate(const std::vector<AppUser> &members, const AppUser &member);

} // namespace AccountDeletionPolicy

} // namespace quorvalin
