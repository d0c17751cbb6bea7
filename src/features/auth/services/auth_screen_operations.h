#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace quorvalin {

// What the sign-in, sign-up, verification and password screens ask of the sign-in layer, in one
// place: the process-wide set goes to AuthController, AuthService, TenantRegistrationService
// and the connectivity guard. Screen tests put in their own set, so that a page can be driven
// through waits that the test holds and releases.
struct AuthScreenOperations {
    std::function<bool()> isCloudAvailable;
    std::function<QCoro::Task<void>()> requireConnectivity;
    std::function<QCoro::Task<void>(QString email, QString password)> signIn;
    std::function<QCoro::Task<void>(QString email, QString password)> registerNewTenant;
    std::function<void(QString email)> markPendingEmailVerification;
    std::function<QCoro::Task<void>()> sendEmailVerification;
    std::function<QCoro::Task<void>()> finalizeSessionAfterEmailVerification;
    std::function<bool()> hasCurrentUser;
    std::function<QCoro::Task<void>()> signOutFromPendingEmailVerification;
    std::function<QCoro::Task<void>(QString email)> sendPasswordResetEmail;
    std::function<QCoro::Task<void>(QString code, QString newPassword)> confirmPasswordReset;
    // The signed-in member's e-mail, else the signed-in account's; empty when nobody is.
    std::function<QString()> signedInEmail;
    std::function<QCoro::Task<void>()> signOut;
    std::function<QCoro::Task<void>(QString currentPassword, QString newPassword)> changePassword;
    std::function<bool()> isLoading;
    // Clears AuthController.isLoading when a page finds it left on.
    std::function<void()> clearLoading;
    std::function<void()> startScheduledPostSignInWork;

    // The process-wide set, or the one a test put in place.
    static const AuthScreenOperations &current();
    // nullopt: the process-wide set again.
    static void replaceForTests(std::optional<AuthScreenOperations> operations);
    static AuthScreenOperations processWide();
};

} // namespace quorvalin
