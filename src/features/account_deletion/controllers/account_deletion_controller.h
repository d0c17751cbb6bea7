#pragma once

#include "features/account_deletion/models/account_deletion_eligibility.h"
#include "features/auth/models/app_user.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace quorvalin {

class AuthSessionHooks;

// What the deletion screens ask: whether deletion can run at all (the cloud-available flag), a
// member's eligibility, and the deletion itself, which the sign-in controller wraps in its
// sign-out. One per process.
class AccountDeletionController {
public:
    // Empty members take the process-wide ones.
    struct Dependencies {
        std::function<bool()> isCloudAvailable;
        // Empty: AccountDeletionService::instance().evaluateEligibility.
        std::function<QCoro::Task<AccountDeletionEligibility>(AppUser)> evaluateEligibility;
        // Empty: AuthController::instance().deleteAccount.
        std::function<QCoro::Task<AccountDeletionScope>(QString, QString)> deleteAccount;
    };

    static AccountDeletionController &instance();
    // Puts another controller in place (tests); nullptr: the next instance() makes a new one.
    static void replaceInstanceForTests(std::unique_ptr<AccountDeletionController> controller);
    // Hands the sign-in controller this feature's deletion service; called once at start-up.
    static void registerHooks(AuthSessionHooks &hooks);

    AccountDeletionController();
    explicit AccountDeletionController(Dependencies dependencies);

    bool isAvailable() const;
    QCoro::Task<AccountDeletionEligibility> evaluateEligibility(AppUser member);
    QCoro::Task<AccountDeletionScope> deleteAccount(QString email, QString password);

private:
    Dependencies m_dependencies;
};

} // namespace quorvalin
