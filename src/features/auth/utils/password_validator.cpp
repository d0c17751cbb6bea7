/*
 * Compares the two entries exactly as typed; two empty ones match.
 */
#include "features/auth/utils/password_validator.h"

namespace quorvalin {

bool PasswordValidator::confirmationMatches(const QString &confirmation, const QString &password)
{
    return confirmation == password;
}

} // namespace quorvalin
