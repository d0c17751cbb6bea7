#pragma once

namespace quorvalin {

// What a deletion removed: the member's own account, or the whole organisation (root user).
enum class AccountDeletionScope { Personal, Tenant };

} // namespace quorvalin
