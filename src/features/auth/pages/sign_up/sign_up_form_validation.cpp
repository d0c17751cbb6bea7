/*
 * Turns the raw text of a sign-up field into the translation key of the first rule it breaks, or
 * an empty string when none is broken; nothing is kept between calls.
 */
#include "features/auth/pages/sign_up/sign_up_form_validation.h"

#include "features/auth/pages/login/login_form_validation.h"
#include "features/auth/utils/password_validator.h"

namespace quorvalin {

QString SignUpFormValidation::validateEmail(const QString &text)
{
    return LoginFormValidation::validateEmail(text);
}

QString SignUpFormValidation::validatePassword(const QString &text)
{
    // Checked before the length: an empty text is also too short and would otherwise get the wrong
    // message.
    if (text.isEmpty())
        return QStringLiteral("sign_up_password_required");
    if (text.size() < PasswordValidator::kMinimumLength)
        return QStringLiteral("sign_up_password_too_short");
    return {};
}

QString SignUpFormValidation::validatePasswordConfirmation(const QString &password, const QString &confirmation)
{
    if (confirmation.isEmpty())
        return QStringLiteral("sign_up_password_confirm_required");
    if (!PasswordValidator::confirmationMatches(confirmation, password))
        return QStringLiteral("sign_up_password_mismatch");
    return {};
}

} // namespace quorvalin
