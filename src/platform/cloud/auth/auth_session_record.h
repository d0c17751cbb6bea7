#pragma once

#include "platform/cloud/auth/auth_user.h"

namespace quorvalin {

// What a stored session says: whose it is and when its password was last given (microseconds
// since the epoch).
struct AuthSessionRecord {
    AuthUser user;
    qint64 authTime = 0;
};

} // namespace quorvalin
