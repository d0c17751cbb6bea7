/*
 * Lets a caller through to the cloud or throws, running a connectivity check only when no recent
 * success is remembered. The time of the last success is one value for all callers: an online
 * result sets it, an offline result or the session hook clears it.
 */
#include "core/firebase/firebase_connectivity_guard.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/hooks/app_feature_hooks.h"
#include "core/hooks/auth_session_hooks.h"
#include "core/services/connectivity_service.h"
#include "platform/clock/clock.h"

namespace quorvalin::FirebaseConnectivityGuard {

namespace {

std::optional<qint64> &lastVerification()
{
    static std::optional<qint64> at;
    return at;
}

QCoro::Task<void> forgetVerificationStep()
{
    forgetVerifiedAccess();
    co_return;
}

} // namespace

QCoro::Task<void> requireAccess()
{
    // Without an available cloud the caller passes unchecked, and no success is remembered.
    if (!FirebaseBootstrap::isCloudAvailable() || hasFreshVerification())
        co_return;
    // Callers that overlap each run their own check: a shared one would hand one caller's
    // stale answer to another.
    auto checking = ConnectivityService::check();
    const ConnectivityCheckResult result = co_await checking;
    if (!result.isOnline()) {
        // Dropped before the hook runs, so code called from the hook already finds no fresh
        // verification.
        forgetVerifiedAccess();
        const AppFeatureHooks &hooks = AppFeatureHooks::instance();
        if (hooks.applyConnectivityResult)
            hooks.applyConnectivityResult(result);
        throw FirebaseConnectivityBlockedException();
    }
    cacheVerifiedAccess();
}

void cacheVerifiedAccess()
{
    lastVerification() = Clock::instance().nowMicrosecondsSinceEpoch();
}

void forgetVerifiedAccess()
{
    lastVerification().reset();
}

std::optional<qint64> lastVerifiedAccessAt()
{
    return lastVerification();
}

bool hasFreshVerification()
{
    const std::optional<qint64> &at = lastVerification();
    // A success whose age equals the lifetime is already stale. Without a stored time the clock is
    // not read.
    return at && Clock::instance().nowMicrosecondsSinceEpoch() - *at < kVerificationLifetime.count();
}

void registerSessionHooks(AuthSessionHooks &hooks)
{
    hooks.forgetConnectivityVerification = &forgetVerificationStep;
}

} // namespace quorvalin::FirebaseConnectivityGuard
