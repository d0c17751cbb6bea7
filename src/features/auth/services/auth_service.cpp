/*
 * Wraps the cloud sign-in service for the signed-in user's own account and adds three things: a
 * mode without the cloud, a time limit on reloading, and one retry after a keychain failure. The
 * process-wide instance is kept in a slot that tests can empty or fill. Operations on an existing
 * sign-in pass through requireSignedIn, while the three that create a sign-in pass through
 * withKeychainRecovery. Most methods await a single call and let its exception travel on to the
 * caller.
 */
#include "features/auth/services/auth_service.h"

#include "core/firebase/firebase_bootstrap.h"
#include "features/auth/models/auth_exceptions.h"
#include "features/auth/services/auth_keychain_recovery.h"
#include "platform/clock/clock.h"
#include "platform/clock/time_limit.h"
#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/auth/cloud_auth.h"
#include "platform/errors/attempt.h"
#include "platform/errors/timeout_error.h"

namespace quorvalin {

namespace {

std::unique_ptr<AuthService> &authServiceSlot()
{
    static std::unique_ptr<AuthService> service;
    return service;
}

// Must be given a non-null error, since it is rethrown to learn its type; reloadCurrentUser asks
// only after seeing a failure.
bool isNoCurrentUser(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AuthException &authError) {
        return authError.code() == QLatin1String(AuthException::kNoCurrentUser);
    } catch (...) {
        return false;
    }
}

} // namespace

// Nothing is owned: the sign-in service, the recovery and the clock must all outlive this object.
AuthService::AuthService(CloudAuth *auth, AuthKeychainRecovery &recovery, Clock &clock)
    : m_auth(auth), m_recovery(recovery), m_clock(clock)
{
}

AuthService &AuthService::instance()
{
    std::unique_ptr<AuthService> &slot = authServiceSlot();
    if (!slot) {
        // Availability is read only while the slot is empty. A first call made before the cloud is
        // available therefore fixes local-only mode until the slot is reset.
        CloudAuth *auth = FirebaseBootstrap::isCloudAvailable() ? &CloudAuth::instance() : nullptr;
        slot = std::make_unique<AuthService>(auth, AuthKeychainRecovery::instance(), Clock::instance());
    }
    return *slot;
}

void AuthService::resetForTests()
{
    // References handed out by instance() earlier dangle after this, as they do after a
    // replacement.
    authServiceSlot().reset();
}

void AuthService::replaceInstanceForTests(std::unique_ptr<AuthService> service)
{
    authServiceSlot() = std::move(service);
}

std::optional<AuthUser> AuthService::currentFirebaseUser() const
{
    return m_auth ? m_auth->currentUser() : std::nullopt;
}

bool AuthService::isCurrentUserEmailVerified() const
{
    return m_auth && m_auth->isEmailVerified();
}

QCoro::Task<void> AuthService::restoreSession()
{
    if (!m_auth)
        co_return;
    auto restoring = m_auth->restoreSession();
    co_await restoring;
}

QCoro::Task<AuthUser> AuthService::signInWithEmailAndPassword(QString email, QString password)
{
    if (!m_auth)
        throw AuthSessionMissingException();
    // Only the e-mail is trimmed; spaces in a password are part of it and go through unchanged.
    const QString trimmed = email.trimmed();
    CloudAuth *auth = m_auth;
    // The lambda holds its own copies because it may run twice, the second time after several
    // waits.
    auto signingIn = withKeychainRecovery([auth, trimmed, password] { return auth->signInWithEmailAndPassword(trimmed, password); });
    co_return co_await signingIn;
}

QCoro::Task<AuthUser> AuthService::signInWithCustomToken(QString token)
{
    if (!m_auth)
        throw AuthSessionMissingException();
    CloudAuth *auth = m_auth;
    auto signingIn = withKeychainRecovery([auth, token] { return auth->signInWithCustomToken(token); });
    co_return co_await signingIn;
}

QCoro::Task<AuthUser> AuthService::createUserWithEmailAndPassword(QString email, QString password)
{
    if (!m_auth)
        throw AuthSessionMissingException();
    const QString trimmed = email.trimmed();
    CloudAuth *auth = m_auth;
    auto creating = withKeychainRecovery([auth, trimmed, password] { return auth->createUserWithEmailAndPassword(trimmed, password); });
    co_return co_await creating;
}

QCoro::Task<void> AuthService::reloadCurrentUser()
{
    if (!m_auth || !m_auth->isSignedIn())
        co_return;
    // attempt() goes inside the time limit, which keeps the outcomes apart: no value at all means
    // the 10 seconds ran out, and a value carries either success or the service's own failure.
    auto reloading = attempt(m_auth->reload());
    auto limited = withTimeLimit(std::move(reloading), kReloadTimeLimit, m_clock);
    const std::optional<Attempt<void>> reloaded = co_await limited;
    if (!reloaded)
        throw TimeoutError(QStringLiteral("reloadCurrentUser"));
    // With no user left there is nothing to reload, so that one code ends normally; every other
    // failure reaches the caller.
    if (reloaded->failure && !isNoCurrentUser(reloaded->failure))
        std::rethrow_exception(reloaded->failure);
}

QCoro::Task<void> AuthService::sendEmailVerification()
{
    // Thrown inside a coroutine, the missing-session exception reaches the caller when the task is
    // awaited, not at the call itself.
    CloudAuth &auth = requireSignedIn();
    auto sending = auth.sendEmailVerification();
    co_await sending;
}

QCoro::Task<void> AuthService::sendPasswordResetEmail(QString email)
{
    // A reset needs no signed-in account, so only the presence of the cloud is checked.
    if (!m_auth)
        throw PasswordResetUnavailableException();
    auto sending = m_auth->sendPasswordResetEmail(email.trimmed());
    co_await sending;
}

QCoro::Task<void> AuthService::confirmPasswordReset(QString code, QString newPassword)
{
    if (!m_auth)
        throw PasswordResetUnavailableException();
    auto confirming = m_auth->confirmPasswordReset(code, newPassword);
    co_await confirming;
}

QCoro::Task<void> AuthService::reauthenticateWithPassword(QString email, QString password)
{
    CloudAuth &auth = requireSignedIn();
    auto reauthenticating = auth.reauthenticateWithPassword(email.trimmed(), password);
    co_await reauthenticating;
}

QCoro::Task<void> AuthService::updatePassword(QString newPassword)
{
    CloudAuth &auth = requireSignedIn();
    auto updating = auth.updatePassword(newPassword);
    co_await updating;
}

QCoro::Task<void> AuthService::signOut()
{
    // Without the cloud, signing out succeeds quietly, so callers need not ask for the mode first.
    if (!m_auth)
        co_return;
    auto signingOut = m_auth->signOut();
    co_await signingOut;
}

QCoro::Task<void> AuthService::deleteCurrentUser()
{
    CloudAuth &auth = requireSignedIn();
    auto deleting = auth.deleteAccount();
    co_await deleting;
}

// Tests the pointer before the sign-in state, so the returned reference is valid in local-only
// mode too, where it throws instead.
CloudAuth &AuthService::requireSignedIn() const
{
    if (!m_auth || !m_auth->isSignedIn())
        throw AuthSessionMissingException();
    return *m_auth;
}

// Runs the operation at most twice. A success or a failure of another kind ends it after the first
// run; a keychain error leads to clearing, signing out and a second run. The operation must be
// repeatable, and callers must have checked m_auth, which is used here without a test.
QCoro::Task<AuthUser> AuthService::withKeychainRecovery(SignInOperation operation)
{
    auto first = attempt(operation());
    Attempt<AuthUser> firstResult = co_await first;
    if (!firstResult.failure)
        co_return std::move(*firstResult.value);
    if (!AuthKeychainRecovery::isKeychainError(firstResult.failure))
        std::rethrow_exception(firstResult.failure);
    auto recovering = m_recovery.recover();
    const bool recovered = co_await recovering;
    // When clearing did not work, the caller gets the original keychain error and no second
    // attempt is made.
    if (!recovered)
        std::rethrow_exception(firstResult.failure);
    // Signing out never fails; it drops whatever half-kept sign-in the first attempt left.
    auto signingOut = m_auth->signOut();
    co_await signingOut;
    // Not wrapped in attempt(): a second keychain error goes straight to the caller, so the
    // recovery cannot loop.
    auto second = operation();
    co_return co_await second;
}

} // namespace quorvalin
