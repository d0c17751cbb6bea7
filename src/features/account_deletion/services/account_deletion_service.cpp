/*
 * Works out what an account deletion would cover and carries the deletion out. Eligibility loads
 * the member list and leaves the decision to the policy. Deletion runs in a fixed order:
 * availability and connectivity checks, re-authentication, the time-limited cloud function, then
 * sign-out; an exception at one step skips those after it. Cloud failures are translated into this
 * feature's exceptions, and dependencies left empty are replaced by process-wide ones.
 */
#include "features/account_deletion/services/account_deletion_service.h"

#include "core/app/app_repository_registry.h"
#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "features/account_deletion/models/account_deletion_auth_exception.h"
#include "features/account_deletion/models/account_deletion_failed_exception.h"
#include "features/account_deletion/models/account_deletion_unavailable_exception.h"
#include "features/account_deletion/services/account_deletion_policy.h"
#include "features/auth/repositories/user_repository.h"
#include "features/auth/services/auth_service.h"
#include "platform/clock/clock.h"
#include "platform/clock/time_limit.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_map.h"
#include "platform/cloud/cloud_value.h"
#include "platform/errors/attempt.h"
#include "platform/errors/state_error.h"

#include <QDebug>

#include <optional>

namespace quorvalin {

namespace {

std::unique_ptr<AccountDeletionService> &accountDeletionServiceSlot()
{
    static std::unique_ptr<AccountDeletionService> service;
    return service;
}

} // namespace

AccountDeletionService &AccountDeletionService::instance()
{
    std::unique_ptr<AccountDeletionService> &slot = accountDeletionServiceSlot();
    if (!slot)
        slot = std::make_unique<AccountDeletionService>();
    return *slot;
}

void AccountDeletionService::replaceInstanceForTests(std::unique_ptr<AccountDeletionService> service)
{
    // Destroys the previous service, so a reference kept from an earlier instance() call must not
    // be used after this.
    accountDeletionServiceSlot() = std::move(service);
}

AccountDeletionService::AccountDeletionService() : AccountDeletionService(Dependencies{}) {}

AccountDeletionService::AccountDeletionService(Dependencies dependencies) : m_dependencies(std::move(dependencies)) {}

AuthService &AccountDeletionService::auth() const
{
    return m_dependencies.authService ? *m_dependencies.authService : AuthService::instance();
}

bool AccountDeletionService::isCloudAvailable() const
{
    return m_dependencies.isCloudAvailable ? m_dependencies.isCloudAvailable() : FirebaseBootstrap::isCloudAvailable();
}

QCoro::Task<AccountDeletionEligibility> AccountDeletionService::evaluateEligibility(AppUser member)
{
    if (!isCloudAvailable())
        throw AccountDeletionUnavailableException();
    UserRepository *repository = m_dependencies.userRepository ? m_dependencies.userRepository() : AppRepositoryRegistry::userRepository();
    // A supplied factory that returns null ends here as well; the registry is not tried as a
    // second choice.
    if (!repository)
        throw StateError(QStringLiteral("The member store is not available."));
    auto reading = repository->getUsers();
    const std::vector<AppUser> members = co_await reading;
    co_return AccountDeletionPolicy::evaluate(members, member);
}

QCoro::Task<AccountDeletionScope> AccountDeletionService::deleteAccount(QString email, QString password)
{
    if (!isCloudAvailable())
        throw AccountDeletionUnavailableException();
    auto guarding = FirebaseConnectivityGuard::requireAccess();
    co_await guarding;
    // A wrong password ends here, before the function runs.
    auto checking = auth().reauthenticateWithPassword(email, password);
    co_await checking;

    const std::shared_ptr<CloudDatabase> database =
        m_dependencies.functions ? m_dependencies.functions() : FirebaseBootstrap::requireDatabase();
    Clock &clock = m_dependencies.clock ? *m_dependencies.clock : Clock::instance();
    // The request map is empty because the server function takes the account from the signed-in
    // caller and ignores the data. The outcome is a captured failure, an empty optional when the
    // limit passes, or the answer map.
    auto calling = attempt(withTimeLimit(database->call(kFunctionName, CloudMap()), kCallTimeLimit, clock));
    const Attempt<std::optional<CloudMap>> called = co_await calling;
    if (called.failure)
        std::rethrow_exception(functionFailure(called.failure));
    // The first dereference reaches the time limit's optional, the second, further down, the map
    // inside it. Without an answer it is unknown whether the account was deleted, so the sign-out
    // is not reached.
    if (!*called.value) {
        qDebug() << "Account deletion: the function gave no answer within its limit";
        throw AccountDeletionFailedException();
    }
    const AccountDeletionScope scope = scopeOfAnswer(CloudValue(**called.value));

    // The account is gone: this installation's sign-in ends and its stored token with it.
    auto signingOut = auth().signOut();
    co_await signingOut;
    co_return scope;
}

// Reads leniently, since the deletion has already succeeded by the time there is an answer: only a
// map whose "scope" is exactly the text "tenant" gives Tenant. An empty map, a number under
// "scope" or "Tenant" with a capital all give Personal.
AccountDeletionScope AccountDeletionService::scopeOfAnswer(const CloudValue &answer)
{
    if (!answer.isMap())
        return AccountDeletionScope::Personal;
    const CloudValue *scope = answer.toMap().find(QStringLiteral("scope"));
    const bool tenant = scope && scope->isText() && scope->toText() == QLatin1String("tenant");
    return tenant ? AccountDeletionScope::Tenant : AccountDeletionScope::Personal;
}

// Returns the exception for the caller to rethrow instead of throwing it. A failure that carries
// no cloud error code is passed on unchanged; "unauthenticated" becomes the auth exception, and
// another code, such as "internal", is logged and becomes the general failure.
std::exception_ptr AccountDeletionService::functionFailure(std::exception_ptr failure)
{
    const std::optional<QString> code = cloudErrorCodeOf(failure);
    if (!code)
        return failure;
    if (*code == QLatin1String("unauthenticated"))
        return std::make_exception_ptr(AccountDeletionAuthException());
    qDebug().noquote() << "Account deletion failed at the cloud:" << *code;
    return std::make_exception_ptr(AccountDeletionFailedException());
}

} // namespace quorvalin
