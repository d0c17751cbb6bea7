#pragma once

#include <QString>

namespace quorvalin {

// Why an administrative change of a member was refused, in declaration order.
enum class UserEditBlockReason {
    CannotDeleteSelf,
    CannotDeleteRoot,
    CannotDeleteLastManager,
    CannotDeleteRequiresRoot,
    CannotEditRoot,
    CannotRevokeSession,
    CannotRevokeSessionUnavailable,
    CannotChangeActivation,
    CannotChangeActivationUnavailable,
};

// The text-table key of the message that screens show for the reason.
QString userEditBlockReasonMessageKey(UserEditBlockReason reason);

} // namespace quorvalin
