#pragma once

#include <QString>

namespace quorvalin {

// What an e-mail action code was issued for: the action ("verifyEmail" or "resetPassword"), the
// account and the address the code was sent to.
struct AuthActionRecord {
    QString mode;
    QString uid;
    QString email;
};

} // namespace quorvalin
