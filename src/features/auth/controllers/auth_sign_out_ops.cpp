// AuthController: the three sign-outs and the account deletion.

#include "features/auth/controllers/auth_controller.h"

#include "core/hooks/auth_session_hooks.h"
#include "features/account_deletion/models/account_deletion_unavailable_exception.h"
#include "features/auth/controllers/session_controller.h"
#include "features/auth/services/account_deletion_client.h"
#include "features/auth/services/auth_service.h"
#include "features/auth/services/restore_credentials_service.h"
#include "features/auth/services/session_revocation_notice_store.h"
#include "platform/errors/attempt.h"

namespace quorvalin {

// Passes true, so release() appends a Logout event before it lets the session go.
QCoro::Task<void> AuthController::signOut()
{
    auto signingOut = runVoluntarySignOut(true);
    co_await signingOut;
}

// Passes false: the session is still released, but no Logout event is appended.
QCoro::Task<void> AuthController::signOutFromPendingEmailVerification()
{
    auto signingOut = runVoluntarySignOut(false);
    co_await signingOut;
}

// Runs the shared steps between beginVoluntarySignOut() and endVoluntarySignOut(). attempt() turns
// a failure into a value, so both flags are reset on either outcome before the exception goes on
// to the caller.
QCoro::Task<void> AuthController::runVoluntarySignOut(bool recordLogout)
{
    // The release of the session must not look like a takeover to the session listener.
    sessions().beginVoluntarySignOut();
    m_isLoading = true;
    // Taken before the first await, so that clearSessionIfCurrent() can tell at the end whether
    // another transition began while the steps were suspended.
    const quint64 generation = beginSessionTransition();
    auto signingOut = attempt(voluntarySignOutSteps(recordLogout, generation));
    const Attempt<void> signedOut = co_await signingOut;
    sessions().endVoluntarySignOut();
    m_isLoading = false;
    if (signedOut.failure)
        std::rethrow_exception(signedOut.failure);
}

// The steps run strictly one after another, and a failure in one skips all that follow: if the
// release fails, the push token, the lists and the sign-in itself are left alone.
QCoro::Task<void> AuthController::voluntarySignOutSteps(bool recordLogout, quint64 generation)
{
    // Comes before auth().signOut() because it writes to the session store for the member, who
    // must still be signed in.
    auto releasing = sessions().release(recordLogout);
    co_await releasing;
    // Needs the member, who is still set.
    auto token = runHook(hooks().deletePushToken);
    co_await token;
    auto inbox = runHook(hooks().stopDesktopInbox);
    co_await inbox;
    auto lists = resetListControllers();
    co_await lists;
    auto forgetting = restoreCredentials().clearRestoreCredential();
    co_await forgetting;
    auto signingOut = auth().signOut();
    co_await signingOut;
    setPendingVerification(false, std::nullopt);
    notices().clear();
    // Cleared before the navigation, so the login page does not open in the loading state. The
    // reset in runVoluntarySignOut() covers the runs that fail before this point.
    m_isLoading = false;
    if (isCloudAvailable()) {
        auto navigating = navigateToLogin();
        co_await navigating;
    }
    // A sign-in that began meanwhile keeps its session.
    auto clearing = clearSessionIfCurrent(generation);
    co_await clearing;
    auto tab = runHook(hooks().resetShellToDefaultTab);
    co_await tab;
}

// Starts from a session that is already lost, so it sets no voluntary flag. It ends the
// remote-revocation state instead, which validateAndBind() leaves set when it finds the session on
// another device.
QCoro::Task<void> AuthController::signOutFromRemoteSessionRevocation()
{
    m_isLoading = true;
    const quint64 generation = beginSessionTransition();
    auto signingOut = attempt(forcedSignOutSteps(generation));
    const Attempt<void> signedOut = co_await signingOut;
    m_isLoading = false;
    // Runs after a failure too: while the flag is set, isSuspended() holds back the foreground
    // checks and the listener.
    sessions().endRemoteRevocation();
    if (signedOut.failure)
        std::rethrow_exception(signedOut.failure);
}

// When remoteKick() led here, the controller has already forgotten its uid, so release() finds no
// member and writes nothing.
QCoro::Task<void> AuthController::forcedSignOutSteps(quint64 generation)
{
    // Writes nothing while another device owns the session.
    auto releasing = sessions().release(false);
    co_await releasing;
    auto token = runHook(hooks().deletePushToken);
    co_await token;
    auto lists = resetListControllers();
    co_await lists;
    auto forgetting = restoreCredentials().clearRestoreCredential();
    co_await forgetting;
    auto signingOut = auth().signOut();
    co_await signingOut;
    setPendingVerification(false, std::nullopt);
    m_isLoading = false;
    // The revocation notice stays: the sign-in page shows it.
    auto navigating = navigateToLogin();
    co_await navigating;
    auto clearing = clearSessionIfCurrent(generation);
    co_await clearing;
    auto tab = runHook(hooks().resetShellToDefaultTab);
    co_await tab;
}

// Order matters: check the password, release the session, then delete. Both unavailable cases
// throw before any state has changed.
QCoro::Task<AccountDeletionScope> AuthController::deleteAccount(QString email, QString password)
{
    if (!isCloudAvailable())
        throw AccountDeletionUnavailableException();
    std::shared_ptr<AccountDeletionClient> deletion = m_dependencies.accountDeletion;
    // An injected client wins; the process-wide hook is only the fallback.
    if (!deletion) {
        if (!hooks().accountDeletion)
            throw AccountDeletionUnavailableException();
        // The process-wide service lives as long as the process: the pointer does not own it.
        deletion = std::shared_ptr<AccountDeletionClient>(std::shared_ptr<void>(), &hooks().accountDeletion());
    }
    m_isLoading = true;
    // The password is checked before anything is let go: a wrong one must leave the member
    // signed in, with this device still holding the session.
    auto checking = attempt(auth().reauthenticateWithPassword(email, password));
    const Attempt<void> checked = co_await checking;
    // Only m_isLoading has changed so far, so it is all there is to undo.
    if (checked.failure) {
        m_isLoading = false;
        std::rethrow_exception(checked.failure);
    }
    sessions().beginVoluntarySignOut();
    const quint64 generation = beginSessionTransition();
    auto deleting = attempt(deletionSteps(email, password, generation, deletion));
    const Attempt<AccountDeletionScope> deleted = co_await deleting;
    sessions().endVoluntarySignOut();
    m_isLoading = false;
    if (deleted.failure)
        std::rethrow_exception(deleted.failure);
    const AccountDeletionScope scope = *deleted.value;
    co_return scope;
}

// The credential, lists and notices are cleared only after the deletion succeeded, so a failed one
// leaves them in place.
QCoro::Task<AccountDeletionScope> AuthController::deletionSteps(QString email, QString password, quint64 generation,
                                                                std::shared_ptr<AccountDeletionClient> deletion)
{
    // The Logout event and the release are written while the account still exists.
    auto releasing = sessions().release(true);
    co_await releasing;
    auto token = runHook(hooks().deletePushToken);
    co_await token;
    auto deleting = deletion->deleteAccount(email, password);
    const AccountDeletionScope scope = co_await deleting;
    auto forgetting = restoreCredentials().clearRestoreCredential();
    co_await forgetting;
    auto lists = resetListControllers();
    co_await lists;
    setPendingVerification(false, std::nullopt);
    notices().clear();
    m_isLoading = false;
    auto navigating = navigateToLogin();
    co_await navigating;
    // The deletion removed the cloud account and ended its sign-in here.
    auto clearing = clearSessionIfCurrent(generation);
    co_await clearing;
    auto tab = runHook(hooks().resetShellToDefaultTab);
    co_await tab;
    // The scope is kept from the deletion and handed back only once the local clean-up is done.
    co_return scope;
}

} // namespace quorvalin
