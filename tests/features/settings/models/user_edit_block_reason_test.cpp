/*
 * Ties each block reason to its message key through the enum's numeric value, and checks that the
 * policy exception returns the reason it was built with.
 */
#include "features/settings/models/user_edit_block_reason.h"
#include "features/settings/models/user_edit_policy_exception.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(UserEditBlockReasonTest, EveryReasonHasItsMessageKeyInDeclarationOrder)
{
    const char *const keys[] = {
        "user_delete_blocked_self",        "user_delete_blocked_root",           "user_delete_blocked_last_manager",
        "user_delete_blocked_requires_root", "user_edit_blocked_root",           "user_session_revoke_blocked",
        "user_session_revoke_unavailable", "user_activation_change_blocked",     "user_activation_change_unavailable",
    };
    // The index is cast to a reason, so a reason inserted in the middle shifts all later rows and
    // needs its key at the same place.
    for (int index = 0; index < int(std::size(keys)); ++index)
        EXPECT_EQ(userEditBlockReasonMessageKey(UserEditBlockReason(index)), keys[index]) << index;

    const UserEditPolicyException refused(UserEditBlockReason::CannotEditRoot);
    EXPECT_EQ(refused.reason(), UserEditBlockReason::CannotEditRoot);
}
