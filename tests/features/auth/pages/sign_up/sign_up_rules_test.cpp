/*
 * Checks the rules of the sign-up form and the choice of message when signing up or continuing
 * after it fails. The validators return a translation key, or an empty string if the field is
 * fine. The two failure mappers take a std::exception_ptr and have different fallbacks:
 * registrationKeyOf ends in sign_up_error_generic, continueKeyOf in verify_email_continue_error.
 * The tables feed each function directly, without a page or a server.
 */
#include "features/auth/models/auth_sign_in_exceptions.h"
#include "features/auth/models/tenant_registration_exception.h"
#include "features/auth/pages/sign_up/sign_up_failure_messages.h"
#include "features/auth/pages/sign_up/sign_up_form_validation.h"
#include "features/auth/utils/password_validator.h"
#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/timeout_error.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace quorvalin;

TEST(SignUpFormValidationTest, PasswordAndConfirmation)
{
    const struct {
        const char *name;
        QString password;
        QString confirmation;
        QString passwordKey;
        // Judged against the password but not for its length: "abcde" typed twice gives a
        // too-short message on the first field and none here, so one mistake is not reported
        // twice.
        QString confirmationKey;
    } cases[] = {
        {"both empty: each field its own message", QString(), QString(), QStringLiteral("sign_up_password_required"),
         QStringLiteral("sign_up_password_confirm_required")},
        {"five characters", QStringLiteral("abcde"), QStringLiteral("abcde"), QStringLiteral("sign_up_password_too_short"), QString()},
        {"six characters", QStringLiteral("abcdef"), QStringLiteral("abcdef"), QString(), QString()},
        {"confirmation differs in case", QStringLiteral("abcdef"), QStringLiteral("ABCdef"), QString(),
         QStringLiteral("sign_up_password_mismatch")},
        {"confirmation with a trailing blank", QStringLiteral("abcdef"), QStringLiteral("abcdef "), QString(),
         QStringLiteral("sign_up_password_mismatch")},
        // Code units, not characters: three emoji are six units, "ab😀c" five.
        {"three emoji", QStringLiteral("😀😀😀"), QStringLiteral("😀😀😀"), QString(), QString()},
        {"five code units", QStringLiteral("ab😀c"), QStringLiteral("ab😀c"), QStringLiteral("sign_up_password_too_short"), QString()},
        {"blanks count", QStringLiteral("      "), QStringLiteral("      "), QString(), QString()},
    };
    // The password is not trimmed, so six blanks reach the minimum of six. An empty confirmation
    // is reported as missing rather than as a mismatch, even when the password is empty too and
    // the two are equal.
    for (const auto &c : cases) {
        EXPECT_EQ(SignUpFormValidation::validatePassword(c.password), c.passwordKey) << c.name;
        EXPECT_EQ(SignUpFormValidation::validatePasswordConfirmation(c.password, c.confirmation), c.confirmationKey) << c.name;
    }
    EXPECT_EQ(SignUpFormValidation::validateEmail(QStringLiteral(" ")), QStringLiteral("login_email_required"));
    EXPECT_EQ(SignUpFormValidation::validateEmail(QStringLiteral("a@b")), QStringLiteral("invalid_email"));
    EXPECT_EQ(SignUpFormValidation::validateEmail(QStringLiteral(" a@b.de ")), QString());
    EXPECT_TRUE(PasswordValidator::confirmationMatches(QStringLiteral("Ab 1"), QStringLiteral("Ab 1")));
    // Same text but for the first letter's case, so the match must be exact.
    EXPECT_FALSE(PasswordValidator::confirmationMatches(QStringLiteral("ab 1"), QStringLiteral("Ab 1")));
}

TEST(SignUpFailureMessagesTest, RegistrationFailures)
{
    // Only three sign-in codes have a message of their own. A weak password reuses the key of the
    // form's length rule, so the user reads the same text whether the form or the service refuses
    // it. Other codes, and exceptions of other types such as a refused cloud write, fall to the
    // generic key.
    const struct {
        const char *name;
        std::exception_ptr failure;
        QString key;
    } cases[] = {
        {"invalid e-mail", std::make_exception_ptr(AuthException(AuthException::kInvalidEmail)), QStringLiteral("invalid_email")},
        {"address taken", std::make_exception_ptr(AuthException(AuthException::kEmailAlreadyInUse)),
         QStringLiteral("sign_up_error_email_in_use")},
        {"weak password", std::make_exception_ptr(AuthException(AuthException::kWeakPassword)),
         QStringLiteral("sign_up_password_too_short")},
        {"other sign-in code", std::make_exception_ptr(AuthException(AuthException::kTooManyRequests)),
         QStringLiteral("sign_up_error_generic")},
        {"registration", std::make_exception_ptr(TenantRegistrationException()), QStringLiteral("sign_up_error_generic")},
        {"cloud write", std::make_exception_ptr(CloudException::permissionDenied()), QStringLiteral("sign_up_error_generic")},
        {"anything else", std::make_exception_ptr(std::runtime_error("x")), QStringLiteral("sign_up_error_generic")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SignUpFailureMessages::registrationKeyOf(c.failure), c.key) << c.name;
}

TEST(SignUpFailureMessagesTest, ContinueFailures)
{
    // Four exception types are told apart here, and the three about the member and the cloud reuse
    // the login page's keys. A disabled account gets the fallback, although the login page has a
    // separate key for it. The unverified address gets a message, whereas at sign-in it opens the
    // verification page.
    const struct {
        const char *name;
        std::exception_ptr failure;
        QString key;
    } cases[] = {
        {"not verified yet", std::make_exception_ptr(AuthEmailNotVerifiedException()), QStringLiteral("verify_email_not_verified_yet")},
        {"no member", std::make_exception_ptr(AuthUserNotRegisteredException()), QStringLiteral("login_error_user_not_registered")},
        {"cloud unreachable", std::make_exception_ptr(AuthFirestoreUnavailableException()),
         QStringLiteral("login_error_firestore_unavailable")},
        {"cloud refused", std::make_exception_ptr(AuthFirestorePermissionDeniedException()),
         QStringLiteral("login_error_firestore_permission_denied")},
        {"time-out", std::make_exception_ptr(TimeoutError(QStringLiteral("reload"))), QStringLiteral("verify_email_continue_error")},
        {"sign-in code", std::make_exception_ptr(AuthException(AuthException::kUserDisabled)),
         QStringLiteral("verify_email_continue_error")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SignUpFailureMessages::continueKeyOf(c.failure), c.key) << c.name;
}
