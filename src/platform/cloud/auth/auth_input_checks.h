#pragma once

#include <QString>

// The rules for what a user types: e-mail addresses and new passwords. The backend applies them
// to every request, whatever the client checked before.
namespace quorvalin::AuthInputChecks {

constexpr int kMinimumPasswordLength = 6;

// The e-mail address as accounts keep it: trimmed and lower-cased.
QString normalizeEmail(const QString &email);
// The normalised address, or AuthException "invalid-email" when it is not an address.
QString checkedEmail(const QString &email);
// AuthException "weak-password" below kMinimumPasswordLength characters.
void checkPasswordStrength(const QString &password);

} // namespace quorvalin::AuthInputChecks
