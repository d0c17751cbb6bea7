#pragma once

#include "features/account_deletion/models/account_deletion_eligibility.h"
#include "features/auth/models/app_user.h"
#include "features/auth/services/account_deletion_client.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>

namespace quorvalin {

class AuthService;
class Clock;
class CloudDatabase;
class CloudValue;
class UserRepository;

// The client of account deletion: the scope a member's deletion has, and the call of the cloud
// function "deleteAccount" after the member gave the password again. It deletes no document
// itself. Once the function answered, the account is gone: the sign-in of this installation
// ends and its stored token goes, so nothing is restored at the next start.
class AccountDeletionService final : public AccountDeletionClient {
public:
    inline static const QString kFunctionName = QStringLiteral("deleteAccount");
    // The whole function call, organisation deletions included.
    static constexpr std::chrono::milliseconds kCallTimeLimit{540000};

    // What the service works with; empty members take the process-wide ones.
    struct Dependencies {
        AuthService *authService = nullptr;
        std::function<bool()> isCloudAvailable;
        // The functions client of the default app; empty: the cloud database.
        std::function<std::shared_ptr<CloudDatabase>()> functions;
        // Empty: the registry's member store.
        std::function<UserRepository *()> userRepository;
        Clock *clock = nullptr;
    };

    static AccountDeletionService &instance();
    // Puts another service in place (tests); nullptr: the next instance() makes a new one.
    static void replaceInstanceForTests(std::unique_ptr<AccountDeletionService> service);

    AccountDeletionService();
    explicit AccountDeletionService(Dependencies dependencies);

    // AccountDeletionUnavailableException without the cloud; member store failures pass on.
    QCoro::Task<AccountDeletionEligibility> evaluateEligibility(AppUser member);
    // Fails, in this order: AccountDeletionUnavailableException without the cloud (nothing is
    // called), FirebaseConnectivityBlockedException, the sign-in's own failure of the password
    // (before anything is deleted), then the function's failures as functionFailure() maps them.
    QCoro::Task<AccountDeletionScope> deleteAccount(QString email, QString password) override;

    // The answer's "scope": Tenant only for a map whose "scope" is the text "tenant".
    static AccountDeletionScope scopeOfAnswer(const CloudValue &answer);
    // A failure of the function call as callers see it: "unauthenticated" becomes
    // AccountDeletionAuthException, every other cloud error AccountDeletionFailedException;
    // anything else passes unchanged.
    static std::exception_ptr functionFailure(std::exception_ptr failure);

private:
    AuthService &auth() const;
    bool isCloudAvailable() const;

    Dependencies m_dependencies;
};

} // namespace quorvalin
