/*
 * Maps each refusal reason to the key of its message by a plain switch, with no state.
 */
#include "features/settings/models/user_edit_block_reason.h"

namespace quorvalin {

QString userEditBlockReasonMessageKey(UserEditBlockReason reason)
{
    // There is no default case, so compilers that check enum switches can point out a newly added
    // reason that has no key here.
    switch (reason) {
    case UserEditBlockReason::CannotDeleteSelf:
        return QStringLiteral("user_delete_blocked_self");
    case UserEditBlockReason::CannotDeleteRoot:
        return QStringLiteral("user_delete_blocked_root");
    case UserEditBlockReason::CannotDeleteLastManager:
        return QStringLiteral("user_delete_blocked_last_manager");
    case UserEditBlockReason::CannotDeleteRequiresRoot:
        return QStringLiteral("user_delete_blocked_requires_root");
    case UserEditBlockReason::CannotEditRoot:
        return QStringLiteral("user_edit_blocked_root");
    case UserEditBlockReason::CannotRevokeSession:
        return QStringLiteral("user_session_revoke_blocked");
    case UserEditBlockReason::CannotRevokeSessionUnavailable:
        return QStringLiteral("user_session_revoke_unavailable");
    case UserEditBlockReason::CannotChangeActivation:
        return QStringLiteral("user_activation_change_blocked");
    case UserEditBlockReason::CannotChangeActivationUnavailable:
        return QStringLiteral("user_activation_change_unavailable");
    }
    // Reached only for a value outside the declared reasons, such as a cast integer; the caller
    // then gets a null string as the key.
    return QString();
}

} // namespace quorvalin
