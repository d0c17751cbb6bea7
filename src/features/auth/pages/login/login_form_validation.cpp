/*
 * Judges the e-mail by its trimmed text but the password as typed, so a password of spaces counts
 * as present while an e-mail of spaces counts as missing.
 */
#include "features/auth/pages/login/login_form_validation.h"

#include "core/utils/text_parsing_helpers.h"

namespace quorvalin {

QString LoginFormValidation::validateEmail(const QString &text)
{
    const QString email = text.trimmed();
    if (email.isEmpty())
        return QStringLiteral("login_email_required");
    if (!TextParsingHelpers::isValidEmail(email))
        return QStringLiteral("invalid_email");
    return {};
}

QString LoginFormValidation::validatePassword(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("login_password_required") : QString();
}

} // namespace quorvalin
