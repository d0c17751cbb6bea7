#pragma once

#include "platform/cloud/auth/auth_user.h"

#include <QString>
#include <QtGlobal>

namespace quorvalin {

// What a successful sign-in or account creation gives the client: the signed-in account, the
// new session token (the client's only proof of the sign-in; the backend keeps its digest
// alone) and when the password was given (microseconds since the epoch).
struct AuthSignIn {
    AuthUser user;
    QString sessionToken;
    qint64 authTime = 0;
};

} // namespace quorvalin
