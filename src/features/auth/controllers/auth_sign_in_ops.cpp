// AuthController: the sign-in and the session start after e-mail verification.

#include "features/auth/controllers/auth_controller.h"

#include "core/hooks/auth_session_hooks.h"
#include "core/utils/ui_yield.h"
#include "features/auth/controllers/auth_post_gate_controller.h"
#include "features/auth/models/auth_sign_in_exceptions.h"
#include "features/auth/services/auth_service.h"
#include "features/auth/services/restore_credentials_service.h"
#include "features/auth/services/session_revocation_notice_store.h"
#include "platform/errors/attempt.h"

namespace quorvalin {

// Starts a new transition and passes its generation down, so later steps can tell whether they
// still own the session. Without the cloud it returns quietly and no transition begins.
QCoro::Task<void> AuthController::signIn(QString email, QString password)
{
    if (!isCloudAvailable())
        co_return;
    const quint64 generation = beginSessionTransition();
    m_isLoading = true;
    // Failures are held as a value until the loading flag is down, then thrown on to the caller.
    auto signingIn = attempt(signInSteps(email, password, generation));
    const Attempt<void> signedIn = co_await signingIn;
    m_isLoading = false;
    if (signedIn.failure)
        std::rethrow_exception(signedIn.failure);
}

QCoro::Task<void> AuthController::signInSteps(QString email, QString password, quint64 generation)
{
    registerRevocationHandler();
    auto detaching = detachActiveTextInput();
    co_await detaching;
    auto signing = auth().signInWithEmailAndPassword(email, password);
    co_await signing;
    // The verified state is kept in the local account object, so it is reloaded before the
    // verification check reads it.
    auto reloading = auth().reloadCurrentUser();
    co_await reloading;
    const std::optional<AuthUser> account = auth().currentFirebaseUser();
    // An empty uid stands for no account. A non-empty one therefore proves that account is set,
    // which the reads further down rely on.
    const QString uid = account ? account->uid : QString();
    if (!uid.isEmpty()) {
        auto checking = shouldBlockForEmailVerification(uid);
        const bool blocked = co_await checking;
        if (blocked) {
            // The account stays signed in for the verify-e-mail page.
            setPendingVerification(true, account->email);
            // Only the session is cleared, not the account, and only while this sign-in is still
            // the current transition.
            auto clearing = clearSessionIfCurrent(generation);
            co_await clearing;
            throw AuthEmailNotVerifiedException();
        }
    }
    setPendingVerification(false, std::nullopt);
    if (uid.isEmpty())
        throw AuthUserNotRegisteredException();
    // The address typed by the user fills in when the account carries none, so the gate still has
    // one to match members by.
    const QString accountEmail = account->email.isEmpty() ? email : account->email;
    auto gating = restoreSessionGate(uid, accountEmail, generation);
    co_await gating;
    // The gate can return quietly, for instance when no tenant or no matching member was found;
    // the missing member is turned into an exception here.
    if (!currentUser())
        throw AuthUserNotRegisteredException();
    // A sign-out that began meanwhile owns the session now.
    if (!isCurrent(generation))
        co_return;
    auto starting = completeSessionStart(uid, accountEmail);
    co_await starting;
}

// The common end of both ways into a session; it expects the gate to have set the current user. A
// missing member would only lead to an empty name.
QCoro::Task<void> AuthController::completeSessionStart(QString uid, QString email)
{
    const std::optional<AppUser> member = currentUser();
    auto syncing = restoreCredentials().ensureRestoreCredentialSynced(uid, member ? member->name() : QString(), email);
    co_await syncing;
    // This only places the job in the waiting slot. It does not run until startScheduled is called
    // on the post-gate controller.
    postGate().scheduleFreshSignIn(uid);
    notices().clear();
    auto tab = runHook(hooks().resetShellToDefaultTab);
    co_await tab;
}

// Wraps finalizeSteps the way signIn wraps its own steps: new generation, loading flag, then the
// failure thrown on once the flag is down.
QCoro::Task<void> AuthController::finalizeSessionAfterEmailVerification()
{
    if (!isCloudAvailable())
        co_return;
    const quint64 generation = beginSessionTransition();
    m_isLoading = true;
    auto finalizing = attempt(finalizeSteps(generation));
    const Attempt<void> finalized = co_await finalizing;
    m_isLoading = false;
    if (finalized.failure)
        std::rethrow_exception(finalized.failure);
}

// Continues with the account that is already signed in, so no password is needed. The reload comes
// first because the address may have been verified elsewhere since the last read.
QCoro::Task<void> AuthController::finalizeSteps(quint64 generation)
{
    auto reloading = auth().reloadCurrentUser();
    co_await reloading;
    const std::optional<AuthUser> account = auth().currentFirebaseUser();
    const QString uid = account ? account->uid : QString();
    if (!uid.isEmpty()) {
        auto checking = shouldBlockForEmailVerification(uid);
        const bool blocked = co_await checking;
        // Still unverified: the page stays, and so do the pending flags.
        if (blocked)
            throw AuthEmailNotVerifiedException();
    }
    // The uid test comes first and protects the read of account. There is no typed address to fall
    // back on here, so an account without an e-mail is refused.
    if (uid.isEmpty() || account->email.isEmpty())
        throw AuthUserNotRegisteredException();
    auto gating = restoreSessionGate(uid, account->email, generation);
    co_await gating;
    if (!currentUser())
        throw AuthUserNotRegisteredException();
    if (!isCurrent(generation))
        co_return;
    // The pending flags are cleared only after the gate has produced a member and the generation
    // still holds. An exception before this point leaves them set, unlike in signInSteps, which
    // clears them before its gate.
    setPendingVerification(false, std::nullopt);
    auto starting = completeSessionStart(uid, account->email);
    co_await starting;
}

} // namespace quorvalin
