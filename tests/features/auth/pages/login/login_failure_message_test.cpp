/*
 * Checks how a failed sign-in, handed over as a std::exception_ptr, becomes a LoginFailureMessage.
 * The type of the exception, and for coded ones its code or message, select a translation key, a
 * detail and a line for the debug log. An unverified address is the exception: it sets a flag to
 * open the verification page and has no text. The last tests cover how key and detail are joined
 * into the shown text, and how a type name is made readable for failures that have no code.
 */
#include "core/firebase/firebase_connectivity_guard.h"
#include "features/auth/models/auth_sign_in_exceptions.h"
#include "features/auth/models/tenant_resolution_exception.h"
#include "features/auth/pages/login/login_failure_message.h"
#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/coded_exception.h"
#include "platform/errors/timeout_error.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace quorvalin;

namespace {

// One row of the mapping table. Holding the failure as an exception_ptr lets unrelated types share
// a column, including types that do not derive from std::exception.
struct LoginFailureCase {
    const char *name;
    std::exception_ptr failure;
    QString key;
    // Raw code or type name that is shown behind the general message; empty where the key alone
    // says what went wrong.
    QString detail;
    QString logLine; // empty: none
};

namespace sample {
// Has no what(), so both the detail and the log line must fall back on the type name. It sits in a
// namespace within the unnamed one, so the expected "NotAnException" also proves that nested
// qualifiers are dropped.
struct NotAnException {};
} // namespace sample

} // namespace

TEST(LoginFailureMessageTest, EachFailureGetsItsMessage)
{
    // Unknown account, wrong password and invalid credential share one key, so the user is not
    // told which part was wrong. For the coded error "storage-failed: KeyChain locked" the
    // message, not the code, leads to the keychain key. Its log line joins code and message with a
    // colon, while "channel-error", which has no message, is logged as the bare code.
    const LoginFailureCase cases[] = {
        {"inactive member", std::make_exception_ptr(AuthUserInactiveException()), "login_error_user_inactive", {}, {}},
        {"cloud refused the sign-in reads", std::make_exception_ptr(AuthFirestorePermissionDeniedException()),
         "login_error_firestore_permission_denied", {}, {}},
        {"cloud unreachable for the sign-in reads", std::make_exception_ptr(AuthFirestoreUnavailableException()),
         "login_error_firestore_unavailable", {}, {}},
        {"no member for the account", std::make_exception_ptr(AuthUserNotRegisteredException()), "login_error_user_not_registered",
         {}, {}},
        {"time-out", std::make_exception_ptr(TimeoutError(QStringLiteral("sign-in"))), "login_error_timeout", {}, {}},
        {"invalid e-mail", std::make_exception_ptr(AuthException(AuthException::kInvalidEmail)), "invalid_email", {}, {}},
        {"disabled account", std::make_exception_ptr(AuthException(AuthException::kUserDisabled)), "login_error_user_disabled", {}, {}},
        {"unknown account", std::make_exception_ptr(AuthException(AuthException::kUserNotFound)), "login_error_invalid_credentials",
         {}, {}},
        {"wrong password", std::make_exception_ptr(AuthException(AuthException::kWrongPassword)), "login_error_invalid_credentials",
         {}, {}},
        {"invalid credential", std::make_exception_ptr(AuthException(AuthException::kInvalidCredential)),
         "login_error_invalid_credentials", {}, {}},
        {"web key not valid", std::make_exception_ptr(AuthException("api-key-not-valid.-please-pass-a-valid-api-key.")),
         "login_error_firebase_config", "api-key-not-valid.-please-pass-a-valid-api-key.", {}},
        {"invalid key", std::make_exception_ptr(AuthException("invalid-api-key")), "login_error_firebase_config", "invalid-api-key", {}},
        {"keychain", std::make_exception_ptr(AuthException(AuthException::kKeychainError)), "login_error_keychain", {}, {}},
        {"other sign-in code", std::make_exception_ptr(AuthException(AuthException::kTooManyRequests)), "login_error_generic",
         "too-many-requests", {}},
        {"cloud unavailable", std::make_exception_ptr(CloudException::unavailable()), "login_error_firestore_unavailable", {}, {}},
        {"cloud permission denied", std::make_exception_ptr(CloudException::permissionDenied()),
         "login_error_firestore_permission_denied", {}, {}},
        {"other cloud code", std::make_exception_ptr(CloudException::notFound()), "login_error_generic", "not-found", {}},
        {"platform error about the keychain", std::make_exception_ptr(CodedException(QStringLiteral("storage-failed"), QStringLiteral("KeyChain locked"))),
         "login_error_keychain", {}, "Sign-in failed with platform error: storage-failed: KeyChain locked"},
        {"other platform error", std::make_exception_ptr(CodedException(QStringLiteral("channel-error"))), "login_error_generic",
         "channel-error", "Sign-in failed with platform error: channel-error"},
        {"unexpected error", std::make_exception_ptr(std::runtime_error("boom")), "login_error_generic", "runtime_error",
         "Sign-in failed with unexpected error: boom"},
        {"unexpected error of ours", std::make_exception_ptr(TenantResolutionException()), "login_error_generic",
         "TenantResolutionException", "Sign-in failed with unexpected error: " + QString::fromUtf8(TenantResolutionException().what())},
        {"not even an exception", std::make_exception_ptr(sample::NotAnException()), "login_error_generic", "NotAnException",
         "Sign-in failed with unexpected error: NotAnException"},
    };
    // Failures with a sign-in or cloud code leave the log line empty; coded platform errors and
    // unexpected ones fill it. For std::runtime_error("boom") the detail is the type name
    // "runtime_error", and "boom" appears in the log line only.
    for (const LoginFailureCase &c : cases) {
        const LoginFailureMessage message = LoginFailureMessage::of(c.failure);
        // The flag belongs to the unverified address alone, so a row that set it would send the
        // user to the wrong page.
        EXPECT_FALSE(message.opensEmailVerification) << c.name;
        EXPECT_EQ(message.key, c.key) << c.name;
        EXPECT_EQ(message.detail, c.detail) << c.name;
        EXPECT_EQ(message.debugLogLine, c.logLine) << c.name;
    }
}

TEST(LoginFailureMessageTest, AnUnverifiedAddressOpensTheVerificationPageWithoutAMessage)
{
    // No key is compared here: the caller is expected to go by the flag, and the empty text shows
    // that there is nothing to display beside it.
    const LoginFailureMessage message = LoginFailureMessage::of(std::make_exception_ptr(AuthEmailNotVerifiedException()));
    EXPECT_TRUE(message.opensEmailVerification);
    EXPECT_TRUE(message.text().isEmpty());
}

TEST(LoginFailureMessageTest, TheTextFollowsTheKeyWithTheDetailInBrackets)
{
    // Key and detail meet here: the generic text is followed by a blank and the code in brackets.
    // A wrong password has an empty detail, so its text must end without brackets. The expected
    // texts are English, so they hold only while that language is in force.
    EXPECT_EQ(LoginFailureMessage::of(std::make_exception_ptr(AuthException(AuthException::kTooManyRequests))).text(),
              QStringLiteral("Sign in failed. Please try again. (too-many-requests)"));
    EXPECT_EQ(LoginFailureMessage::of(std::make_exception_ptr(AuthException(AuthException::kWrongPassword))).text(),
              QStringLiteral("Invalid E-Mail or password"));
}

TEST(LoginFailureMessageTest, TypeNamesAreReadable)
{
    // The quorvalin and std qualifiers are cut off, which keeps the name short enough to show as a
    // detail. A thrown int has no class at all and is still named.
    EXPECT_EQ(LoginFailureMessage::typeNameOf(std::make_exception_ptr(FirebaseConnectivityBlockedException())),
              QStringLiteral("FirebaseConnectivityBlockedException"));
    EXPECT_EQ(LoginFailureMessage::typeNameOf(std::make_exception_ptr(std::logic_error("x"))), QStringLiteral("logic_error"));
    EXPECT_EQ(LoginFailureMessage::typeNameOf(std::make_exception_ptr(42)), QStringLiteral("int"));
    // A null pointer holds no exception, and rethrowing it with std::rethrow_exception would be
    // undefined, so it needs an answer of its own.
    EXPECT_EQ(LoginFailureMessage::typeNameOf(nullptr), QStringLiteral("unknown"));
}
