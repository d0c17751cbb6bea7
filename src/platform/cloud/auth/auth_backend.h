#pragma once

#include "platform/cloud/auth/auth_action_record.h"
#include "platform/cloud/auth/auth_session_record.h"
#include "platform/cloud/auth/auth_sign_in.h"
#include "platform/cloud/auth/auth_user.h"

#include <QString>

#include <QCoroTask>

#include <optional>

namespace quorvalin {

// The authority over accounts and sign-ins. Clients (CloudAuth) only ask; the backend checks the
// input (AuthInputChecks), the passwords, the failure limits and the recent-login rule, issues
// session tokens and e-mail action codes and sends the mail. Nothing a client says about itself
// is trusted, so that a backend on another machine can take this place unchanged.
//
// Sessions: createAccount and signIn issue a new random session token; the backend keeps only
// its digest and never hands out a token twice. Every call on behalf of a signed-in user takes
// that token, and the backend finds the account from it. A token of no open session fails with
// "no-current-user"; when the session was ended by someone else and its account has since been
// disabled, with "user-disabled"; deleted, with "user-not-found". An open session of a disabled
// account fails with "user-disabled".
//
// Every operation is a coroutine that resumes on the caller's thread. Failures are
// AuthException: the codes named below, and "network-request-failed" when the backend cannot be
// reached or its storage fails. E-mail addresses may come in any letter case, with blanks around
// ("invalid-email" when not an address); new passwords need AuthInputChecks::kMinimumPasswordLength
// characters ("weak-password").
class AuthBackend {
public:
    virtual ~AuthBackend() = default;

    // A new account, signed in at once. "email-already-in-use".
    virtual QCoro::Task<AuthSignIn> createAccount(QString email, QString password) = 0;
    // "user-not-found", "wrong-password", "invalid-credential" (no password), "user-disabled",
    // "too-many-requests" after five failures within fifteen minutes.
    virtual QCoro::Task<AuthSignIn> signIn(QString email, QString password) = 0;
    // For restoring a sign-in: the account and auth time of an open session of an enabled
    // account, nothing for any other token. Fails only when the backend cannot answer.
    virtual QCoro::Task<std::optional<AuthSessionRecord>> session(QString sessionToken) = 0;
    // Ends the session because its holder lets go of the token; an unknown token is no failure.
    virtual QCoro::Task<void> endSession(QString sessionToken) = 0;
    // The session's account as it is now.
    virtual QCoro::Task<AuthUser> reload(QString sessionToken) = 0;
    // Checks the password of the session's own account again ("invalid-credential" for another
    // account's address, then the failures of signIn) and renews the session's auth time.
    virtual QCoro::Task<AuthSessionRecord> reauthenticate(QString sessionToken, QString email, QString password) = 0;
    // Changing the password and deleting the account need a password given to this session
    // recently (signIn, createAccount or reauthenticate): "requires-recent-login" otherwise.
    // A new password ends every other session of the account.
    virtual QCoro::Task<void> updatePassword(QString sessionToken, QString newPassword) = 0;
    // Removes the account with all of its sessions, this one included.
    virtual QCoro::Task<void> deleteAccount(QString sessionToken) = 0;

    // E-mail actions: a link with a one-time code, valid for an hour, mailed to the account's
    // address; at most one mail a minute per address ("too-many-requests"); a mail that cannot be
    // handed over fails with "network-request-failed".
    virtual QCoro::Task<void> sendEmailVerification(QString sessionToken) = 0;
    // For an address without an account this answers exactly as if the mail had been sent.
    virtual QCoro::Task<void> sendPasswordResetEmail(QString email) = 0;
    // What a still valid code was issued for; the code stays unused. "invalid-action-code" for
    // an unknown or used code, "expired-action-code" after its hour.
    virtual QCoro::Task<AuthActionRecord> checkActionCode(QString code) = 0;
    // Uses a verify-email code: the address it was sent to counts as verified.
    virtual QCoro::Task<AuthActionRecord> applyActionCode(QString code) = 0;
    // Uses a reset-password code: the new password replaces the old, every session of the
    // account ends.
    virtual QCoro::Task<AuthActionRecord> confirmPasswordReset(QString code, QString newPassword) = 0;
};

} // namespace quorvalin
