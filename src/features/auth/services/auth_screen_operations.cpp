/*
 * Gives the sign-in screens one table of callables and picks which table is in force. A
 * replacement set by a test wins; otherwise a process-wide table is built on first use and kept.
 * Its entries only forward to the controllers and services, so the work, the errors and the state
 * stay with those.
 */
#include "features/auth/services/auth_screen_operations.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/auth_post_gate_controller.h"
#include "features/auth/services/auth_service.h"
#include "features/auth/services/tenant_registration_service.h"

namespace quorvalin {

namespace {

// Empty means that no replacement is in force. As a function-local static it is made on first use,
// whichever caller comes first.
std::optional<AuthScreenOperations> &replacedOperations()
{
    static std::optional<AuthScreenOperations> operations;
    return operations;
}

// A coroutine of its own, because the registration service is a local object: it lives in the
// coroutine's frame until the registration is done. A plain lambda returning the inner task would
// destroy the service while the task still needs it.
QCoro::Task<void> registerWithCloud(QString email, QString password)
{
    TenantRegistrationService registration;
    auto registering = registration.registerNewTenant(email, password);
    co_await registering;
}

} // namespace

const AuthScreenOperations &AuthScreenOperations::current()
{
    // Checked on every call, so a replacement takes effect even after the process-wide table has
    // been built. A reference obtained from the replacement must not be used once replaceForTests
    // has cleared it.
    if (replacedOperations())
        return *replacedOperations();
    static const AuthScreenOperations operations = processWide();
    return operations;
}

void AuthScreenOperations::replaceForTests(std::optional<AuthScreenOperations> operations)
{
    replacedOperations() = std::move(operations);
}

AuthScreenOperations AuthScreenOperations::processWide()
{
    AuthScreenOperations operations;
    // The entries look up their instance or flag when called, not when the table is built. The
    // table can therefore be kept for the whole run and still reach an AuthService that was
    // replaced later. They capture nothing and hand back the service's own task, which the caller
    // must await.
    operations.isCloudAvailable = [] { return FirebaseBootstrap::isCloudAvailable(); };
    operations.requireConnectivity = [] { return FirebaseConnectivityGuard::requireAccess(); };
    operations.signIn = [](QString email, QString password) { return AuthController::instance().signIn(email, password); };
    operations.registerNewTenant = &registerWithCloud;
    operations.markPendingEmailVerification = [](QString email) { AuthController::instance().markPendingEmailVerification(email); };
    operations.sendEmailVerification = [] { return AuthService::instance().sendEmailVerification(); };
    operations.finalizeSessionAfterEmailVerification = [] {
        return AuthController::instance().finalizeSessionAfterEmailVerification();
    };
    operations.hasCurrentUser = [] { return AuthController::instance().currentUser().has_value(); };
    operations.signOutFromPendingEmailVerification = [] { return AuthController::instance().signOutFromPendingEmailVerification(); };
    operations.sendPasswordResetEmail = [](QString email) { return AuthService::instance().sendPasswordResetEmail(email); };
    operations.confirmPasswordReset = [](QString code, QString newPassword) {
        return AuthService::instance().confirmPasswordReset(code, newPassword);
    };
    // Without a member address the account is asked next, so an account that is signed in but has
    // no member loaded still shows its e-mail. Both returns must be QString, since the lambda's
    // return type is deduced from them.
    operations.signedInEmail = [] {
        const QString member = AuthController::instance().currentUserEmail();
        if (!member.isEmpty())
            return member;
        const std::optional<AuthUser> account = AuthService::instance().currentFirebaseUser();
        return account ? account->email : QString();
    };
    operations.signOut = [] { return AuthController::instance().signOut(); };
    operations.changePassword = [](QString currentPassword, QString newPassword) {
        return AuthController::instance().changePassword(currentPassword, newPassword);
    };
    operations.isLoading = [] { return AuthController::instance().isLoading(); };
    operations.clearLoading = [] { AuthController::instance().clearLoading(); };
    operations.startScheduledPostSignInWork = [] { AuthPostGateController::instance().startScheduled(); };
    return operations;
}

} // namespace quorvalin
