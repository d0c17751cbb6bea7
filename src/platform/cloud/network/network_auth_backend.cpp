/*
 * Fails every account operation with the same not-implemented error. The arguments are left
 * unnamed and ignored, so empty or malformed input gives the same result as valid input. Each
 * method is a coroutine, and the exception from the shared helper travels in the returned task to
 * whoever awaits it.
 */
#include "platform/cloud/network/network_auth_backend.h"

#include "platform/cloud/auth/auth_exception.h"

namespace quorvalin {

namespace {

AuthException noServerSignIn()
{
    return AuthException(AuthException::kNotImplemented);
}

} // namespace

QCoro::Task<AuthSignIn> NetworkAuthBackend::createAccount(QString, QString)
{
    throw noServerSignIn();
    // Never reached, but it must stay: a co_return in the body is what makes this function a
    // coroutine. Without it the throw would leave the call itself, before the caller had a task to
    // await.
    co_return AuthSignIn{};
}

QCoro::Task<AuthSignIn> NetworkAuthBackend::signIn(QString, QString)
{
    throw noServerSignIn();
    co_return AuthSignIn{};
}

QCoro::Task<std::optional<AuthSessionRecord>> NetworkAuthBackend::session(QString)
{
    throw noServerSignIn();
    // An awaiting caller gets the exception, never the empty optional, so this failure cannot be
    // mistaken for an absent session.
    co_return std::nullopt;
}

QCoro::Task<void> NetworkAuthBackend::endSession(QString)
{
    throw noServerSignIn();
    co_return;
}

QCoro::Task<AuthUser> NetworkAuthBackend::reload(QString)
{
    throw noServerSignIn();
    co_return AuthUser{};
}

QCoro::Task<AuthSessionRecord> NetworkAuthBackend::reauthenticate(QString, QString, QString)
{
    throw noServerSignIn();
    co_return AuthSessionRecord{};
}

QCoro::Task<void> NetworkAuthBackend::updatePassword(QString, QString)
{
    throw noServerSignIn();
    co_return;
}

QCoro::Task<void> NetworkAuthBackend::deleteAccount(QString)
{
    throw noServerSignIn();
    co_return;
}

QCoro::Task<void> NetworkAuthBackend::sendEmailVerification(QString)
{
    throw noServerSignIn();
    co_return;
}

QCoro::Task<void> NetworkAuthBackend::sendPasswordResetEmail(QString)
{
    throw noServerSignIn();
    co_return;
}

QCoro::Task<AuthActionRecord> NetworkAuthBackend::checkActionCode(QString)
{
    throw noServerSignIn();
    co_return AuthActionRecord{};
}

QCoro::Task<AuthActionRecord> NetworkAuthBackend::applyActionCode(QString)
{
    throw noServerSignIn();
    co_return AuthActionRecord{};
}

QCoro::Task<AuthActionRecord> NetworkAuthBackend::confirmPasswordReset(QString, QString)
{
    throw noServerSignIn();
    co_return AuthActionRecord{};
}

} // namespace quorvalin
