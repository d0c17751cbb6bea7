#pragma once

#include "platform/errors/coded_exception.h"

namespace quorvalin {

// A failure of the authentication service, identified by its code text. Screens map the code to
// their messages; the text never carries a password, token or code.
class AuthException : public CodedException {
public:
    static constexpr char kInvalidEmail[] = "invalid-email";
    static constexpr char kUserDisabled[] = "user-disabled";
    static constexpr char kUserNotFound[] = "user-not-found";
    static constexpr char kWrongPassword[] = "wrong-password";
    static constexpr char kInvalidCredential[] = "invalid-credential";
    static constexpr char kEmailAlreadyInUse[] = "email-already-in-use";
    static constexpr char kWeakPassword[] = "weak-password";
    static constexpr char kTooManyRequests[] = "too-many-requests";
    static constexpr char kRequiresRecentLogin[] = "requires-recent-login";
    static constexpr char kNoCurrentUser[] = "no-current-user";
    static constexpr char kNetworkRequestFailed[] = "network-request-failed";
    static constexpr char kKeychainError[] = "keychain-error";
    // An e-mail action code that is unknown, already used, or of another kind.
    static constexpr char kInvalidActionCode[] = "invalid-action-code";
    // An e-mail action code older than its hour.
    static constexpr char kExpiredActionCode[] = "expired-action-code";
    // Switched off on this platform (custom-token sign-in).
    static constexpr char kNotImplemented[] = "not-implemented";

    explicit AuthException(QString code) : CodedException(std::move(code)) {}
    explicit AuthException(const char *code) : AuthException(QString::fromLatin1(code)) {}
};

} // namespace quorvalin
