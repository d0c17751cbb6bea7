#pragma once

#include "features/settings/models/user_edit_block_reason.h"

#include <exception>

namespace quorvalin {

// An administrative change of a member was refused; screens show the reason's message.
class UserEditPolicyException : public std::exception {
public:
    explicit UserEditPolicyException(UserEditBlockReason reason) : m_reason(reason) {}

    UserEditBlockReason reason() const { return m_reason; }
    const char *what() const noexcept override { return "user edit refused"; }

private:
    UserEditBlockReason m_reason;
};

} // namespace quorvalin
