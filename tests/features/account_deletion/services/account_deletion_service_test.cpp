/*
 * Exercises the account deletion service against an embedded sign-in backend and a scripted
 * "deleteAccount" cloud function. A deletion checks that the cloud is available, then the
 * password, then calls the function, whose answer becomes a scope and whose error becomes a typed
 * failure. The fixture tests reduce the result to a short string and compare it with the number of
 * calls, the sign-in state and the stored token. The mapping of answers and errors is also checked
 * directly through static functions, and eligibility is read from a small in-memory member store.
 */
#include "features/account_deletion/models/account_deletion_auth_exception.h"
#include "features/account_deletion/models/account_deletion_failed_exception.h"
#include "features/account_deletion/models/account_deletion_unavailable_exception.h"
#include "features/account_deletion/services/account_deletion_service.h"
#include "features/auth/repositories/user_repository.h"
#include "features/auth/services/auth_keychain_recovery.h"
#include "features/auth/services/auth_service.h"
#include "platform/cloud/auth/auth_account_store.h"
#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/auth/cloud_auth.h"
#include "platform/cloud/auth/embedded_auth_backend.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/server/cloud_server_module.h"
#include "platform/mail/outbox_mail_transport.h"
#include "platform/secure_storage/memory_secure_storage.h"
#include "support/timed_task.h"

#include <stdexcept>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

// How the scripted "deleteAccount" function answers.
enum class DeletionFnScript { AnswerTenant, AnswerEmpty, FailUnauthenticated, FailInternal, FailPermission, ThrowPlain, Hang };

// A member signed in on this installation (a@x.com), and a "deleteAccount" function that
// answers as the test scripts it and counts its calls.
class AccountDeletionServiceTest : public CloudDatabaseTest {
protected:
    // The space inside belongs to the password. The wrong-password test adds spaces outside it to
    // show that the password is compared as typed.
    static inline const QString kPassword = QStringLiteral("secret 123");

    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        auto module = std::make_shared<CloudServerModule>();
        module->addFunction(AccountDeletionService::kFunctionName, [this](CloudFunctionCall call) -> QCoro::Task<CloudMap> {
            // Counted before the script is looked at, so calls that throw or hang count as well.
            // The timeout test relies on this to know that the handler has been entered.
            ++calls;
            lastRequest = call.data;
            switch (script) {
            case DeletionFnScript::AnswerTenant:
                co_return CloudMap{{"scope", "tenant"}};
            case DeletionFnScript::AnswerEmpty:
                co_return CloudMap{};
            case DeletionFnScript::FailUnauthenticated:
                throw CloudException::unauthenticated();
            case DeletionFnScript::FailInternal:
                throw CloudException::internal();
            case DeletionFnScript::FailPermission:
                throw CloudException::permissionDenied();
            case DeletionFnScript::ThrowPlain:
                throw std::runtime_error("handler broke");
            case DeletionFnScript::Hang: {
                // Sleeps longer than the 540 seconds the service waits, so the service gives up
                // first. The timeout test advances the clock by 539 + 1 + 60 = 600 seconds in all,
                // which is what lets this sleep end.
                auto waiting = Clock::instance().sleep(600s);
                co_await waiting;
                co_return CloudMap{{"scope", "tenant"}};
            }
            }
            co_return CloudMap{};
        });
        // The function has to be in the module before the database is reopened with it, and the
        // user connection below is made on the backend that results.
        reopen(module);

        storage = std::make_shared<MemorySecureStorage>();
        auto store = std::make_shared<AuthAccountStore>(filePath(), PasswordHasher::minimumLimits());
        authBackend = std::make_shared<EmbeddedAuthBackend>(
            store, std::make_shared<OutboxMailTransport>(directory.filePath(QStringLiteral("outbox"))), QStringLiteral("q@example.com"));
        cloudAuth = std::make_unique<CloudAuth>(QString::fromLatin1(CloudAuth::kDefaultAppName), authBackend, storage);
        // The credentials are asked for through a callback, so the connection can follow later
        // sign-ins and sign-outs of cloudAuth instead of keeping those of this moment.
        userDb = backend->connect([this] { return cloudAuth->credentials(); });
        recovery = std::make_unique<AuthKeychainRecovery>(false);
        authService = std::make_unique<AuthService>(cloudAuth.get(), *recovery, *clock);
        // Creating the account also signs it in, so each test starts with a signed-in member and a
        // stored session token.
        run(cloudAuth->createUserWithEmailAndPassword(QStringLiteral("a@x.com"), kPassword));

        AccountDeletionService::Dependencies dependencies;
        dependencies.authService = authService.get();
        // Reads the flag whenever the service asks, so a test can switch the cloud off after the
        // service has been built.
        dependencies.isCloudAvailable = [this] { return cloudAvailable; };
        dependencies.functions = [this] { return userDb; };
        dependencies.clock = clock.get();
        service = std::make_unique<AccountDeletionService>(std::move(dependencies));
    }

    void TearDown() override
    {
        // Users go before what they use: the service was given a raw pointer to authService, and
        // authService one to cloudAuth. The base class is torn down last because the connection
        // comes from its backend.
        service.reset();
        authService.reset();
        cloudAuth.reset();
        userDb.reset();
        CloudDatabaseTest::TearDown();
    }

    // Looks in the storage itself and not at cloudAuth, so a token left behind by a sign-out that
    // only cleared memory would be noticed.
    bool tokenStored() { return run(storage->read(QString::fromLatin1(CloudAuth::kSessionTokenKey))).has_value(); }

    // A test may change the script between calls; the handler reads it anew each time it is
    // entered.
    DeletionFnScript script = DeletionFnScript::AnswerTenant;
    int calls = 0;
    CloudMap lastRequest;
    bool cloudAvailable = true;
    // Kept by the fixture so that a second CloudAuth can be built over the same storage, as after
    // a restart.
    std::shared_ptr<MemorySecureStorage> storage;
    std::shared_ptr<EmbeddedAuthBackend> authBackend;
    std::unique_ptr<CloudAuth> cloudAuth;
    std::shared_ptr<CloudDatabase> userDb;
    std::unique_ptr<AuthKeychainRecovery> recovery;
    std::unique_ptr<AuthService> authService;
    std::unique_ptr<AccountDeletionService> service;
};

// What a call ended with: its scope, or the name of its failure.
std::string deletionFailureName(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const AccountDeletionAuthException &) {
        return "auth";
    } catch (const AccountDeletionFailedException &) {
        return "failed";
    } catch (const AccountDeletionUnavailableException &) {
        return "unavailable";
    } catch (const AuthException &error) {
        return "sign-in " + error.code().toStdString();
    } catch (const CloudException &error) {
        return "cloud " + error.code().toStdString();
    } catch (const std::exception &error) {
        return std::string("other ") + error.what();
    }
}

// Runs the task to its end and turns both ways of ending into one text, so a table can hold
// successes and failures in the same column.
std::string deletionOutcomeName(QCoro::Task<AccountDeletionScope> &&task)
{
    try {
        return run(std::move(task)) == AccountDeletionScope::Tenant ? "tenant" : "personal";
    } catch (...) {
        return deletionFailureName(std::current_exception());
    }
}

// The company's members as the member store answers them.
class AccountDeletionMembers final : public UserRepository {
public:
    std::vector<AppUser> members;
    QCoro::Task<std::vector<AppUser>> getUsers() override
    {
        const std::vector<AppUser> copy = members;
        co_return copy;
    }
    // The watcher is not called and the registration is empty; this and the two methods below only
    // complete the interface, as the eligibility test works from getUsers alone.
    CloudListenerRegistration watchUsers(UsersWatcher, WatchErrorHandler) override { return {}; }
    QCoro::Task<void> addUser(AppUser) override { co_return; }
    QCoro::Task<void> updateUser(AppUser) override { co_return; }
};

} // namespace

TEST(AccountDeletionServiceRules, OnlyAMapWhoseScopeIsTheTextTenantIsATenantDeletion)
{
    // Whatever is not exactly a map with the text "tenant" under "scope" falls back to Personal
    // without an error. The comparison minds case and type: "Tenant" and the number 1 are both
    // Personal, as is a list that holds a correct map.
    const struct {
        const char *name;
        CloudValue answer;
        AccountDeletionScope scope;
    } cases[] = {
        {"tenant", CloudMap{{"scope", "tenant"}}, AccountDeletionScope::Tenant},
        {"tenant among other keys", CloudMap{{"ok", true}, {"scope", "tenant"}}, AccountDeletionScope::Tenant},
        {"personal", CloudMap{{"scope", "personal"}}, AccountDeletionScope::Personal},
        {"another scope", CloudMap{{"scope", "organization"}}, AccountDeletionScope::Personal},
        {"other case", CloudMap{{"scope", "Tenant"}}, AccountDeletionScope::Personal},
        {"not a text", CloudMap{{"scope", 1}}, AccountDeletionScope::Personal},
        {"no scope", CloudMap{}, AccountDeletionScope::Personal},
        {"no map but the text", CloudValue("tenant"), AccountDeletionScope::Personal},
        {"null", CloudValue(), AccountDeletionScope::Personal},
        {"a list", CloudArray{CloudValue(CloudMap{{"scope", "tenant"}})}, AccountDeletionScope::Personal},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AccountDeletionService::scopeOfAnswer(c.answer), c.scope) << c.name;
}

TEST(AccountDeletionServiceRules, FunctionErrorsBecomeDeletionFailuresAndOthersPass)
{
    // Of the cloud errors, unauthenticated alone becomes "auth"; the others listed become
    // "failed". That includes the cloud code unavailable: the "unavailable" failure belongs to the
    // check made before the call. Errors that are not cloud errors come back unchanged, with their
    // own code or text.
    const struct {
        const char *name;
        std::exception_ptr failure;
        std::string seen;
    } cases[] = {
        {"unauthenticated", std::make_exception_ptr(CloudException::unauthenticated()), "auth"},
        {"internal", std::make_exception_ptr(CloudException::internal()), "failed"},
        {"permission-denied", std::make_exception_ptr(CloudException::permissionDenied()), "failed"},
        {"deadline-exceeded", std::make_exception_ptr(CloudException::deadlineExceeded()), "failed"},
        {"unavailable", std::make_exception_ptr(CloudException::unavailable()), "failed"},
        {"not-found", std::make_exception_ptr(CloudException::notFound()), "failed"},
        {"a sign-in error", std::make_exception_ptr(AuthException(AuthException::kWrongPassword)), "sign-in wrong-password"},
        {"something else", std::make_exception_ptr(std::runtime_error("boom")), "other boom"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(deletionFailureName(AccountDeletionService::functionFailure(c.failure)), c.seen) << c.name;
}

TEST_F(AccountDeletionServiceTest, TheFunctionsAnswerDecidesTheOutcome)
{
    // ThrowPlain ends as "failed" although functionFailure lets a plain runtime_error through, so
    // the handler's exception must reach the service as a cloud error. AnswerEmpty shows that an
    // answer without a scope still counts as a finished deletion and signs the member out.
    const struct {
        DeletionFnScript script;
        std::string outcome;
        bool signedInAfter;
    } cases[] = {
        {DeletionFnScript::AnswerTenant, "tenant", false},
        {DeletionFnScript::FailUnauthenticated, "auth", true},
        {DeletionFnScript::FailInternal, "failed", true},
        {DeletionFnScript::FailPermission, "failed", true},
        {DeletionFnScript::ThrowPlain, "failed", true},
        {DeletionFnScript::AnswerEmpty, "personal", false},
    };
    int expectedCalls = 0;
    for (const auto &c : cases) {
        script = c.script;
        EXPECT_EQ(deletionOutcomeName(service->deleteAccount(QStringLiteral("a@x.com"), kPassword)), c.outcome);
        // One call per case: a failure is not retried, and the sign-in check does not keep the
        // function from being reached.
        EXPECT_EQ(calls, ++expectedCalls) << c.outcome;
        // The function is called without arguments.
        EXPECT_EQ(lastRequest, CloudMap{}) << c.outcome;
        // Once the function answered, the account is gone here too: no sign-in, no stored token.
        EXPECT_EQ(cloudAuth->isSignedIn(), c.signedInAfter) << c.outcome;
        EXPECT_EQ(tokenStored(), c.signedInAfter) << c.outcome;
        // The cases share one fixture, so the member is signed in again for the next one. This
        // works because the scripted function only answers and leaves the account in the backend.
        if (!c.signedInAfter)
            run(cloudAuth->signInWithEmailAndPassword(QStringLiteral("a@x.com"), kPassword));
    }
}

TEST_F(AccountDeletionServiceTest, AfterADeletionARestartRestoresNoSignIn)
{
    // The spaces around the address do not stop the deletion, unlike spaces around the password,
    // which make it a wrong one.
    ASSERT_EQ(deletionOutcomeName(service->deleteAccount(QStringLiteral(" a@x.com "), kPassword)), "tenant");
    // Stands in for a new start of the application: a fresh object with no memory of the sign-in,
    // over the same backend and storage. A token left in the storage could be restored here.
    CloudAuth restarted(QString::fromLatin1(CloudAuth::kDefaultAppName), authBackend, storage);
    run(restarted.restoreSession());
    EXPECT_FALSE(restarted.isSignedIn());
    EXPECT_FALSE(restarted.currentUser());
}

TEST_F(AccountDeletionServiceTest, AWrongPasswordFailsBeforeTheFunctionIsCalled)
{
    // The last two differ from the right password by a single outer space and would pass if the
    // service trimmed its input.
    for (const QString &password : {QStringLiteral("not the password"), QStringLiteral(" secret 123"), QStringLiteral("secret 123 ")}) {
        EXPECT_EQ(deletionOutcomeName(service->deleteAccount(QStringLiteral("a@x.com"), password)), "sign-in wrong-password")
            << password.toStdString();
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(cloudAuth->isSignedIn());
    EXPECT_TRUE(tokenStored());
}

TEST_F(AccountDeletionServiceTest, WithoutTheCloudNothingIsCalled)
{
    cloudAvailable = false;
    // A wrong password gives "unavailable" and not a sign-in error, which shows that the cloud is
    // checked before the password is.
    EXPECT_EQ(deletionOutcomeName(service->deleteAccount(QStringLiteral("a@x.com"), QStringLiteral("not the password"))), "unavailable");
    EXPECT_EQ(deletionOutcomeName(service->deleteAccount(QStringLiteral("a@x.com"), kPassword)), "unavailable");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(cloudAuth->isSignedIn());
    // Eligibility follows the same availability rule. Another kind of exception is not caught here
    // and fails the test.
    try {
        run(service->evaluateEligibility(AppUser("u1", "Ayşe", "a@x.com")));
        ADD_FAILURE() << "eligibility without the cloud";
    } catch (const AccountDeletionUnavailableException &) {
    }
}

TEST_F(AccountDeletionServiceTest, TheCallHasFiveHundredFortySecondsAndThenFails)
{
    script = DeletionFnScript::Hang;
    TimedTask<AccountDeletionScope> deleting(service->deleteAccount(QStringLiteral("a@x.com"), kPassword));
    // The time limit is measured on the test clock, so the clock may move only once the call has
    // reached the handler; advancing earlier would shift the 540 seconds.
    ASSERT_TRUE(CloudDatabaseTest::waitUntil([&] { return calls == 1; }));
    const qint64 calledAt = clock->nowMicrosecondsSinceEpoch();
    clock->advance(539s);
    processEvents();
    // At 539 seconds the call is still open; the one second added next brings it to the limit, and
    // 540 seconds are the 540000 ms checked below.
    EXPECT_FALSE(deleting.finished());
    clock->advance(1s);
    ASSERT_TRUE(CloudDatabaseTest::waitUntil([&] { return deleting.finished(); }));
    EXPECT_EQ(deleting.finishedAfterMs(calledAt), 540000);
    EXPECT_EQ(deletionFailureName(deleting.outcome->failure), "failed");
    // Running out of time is treated like the other failures: the member stays signed in.
    EXPECT_TRUE(cloudAuth->isSignedIn());
    // The hanging handler ends too before the test does.
    clock->advance(60s);
    processEvents();
}

TEST_F(AccountDeletionServiceTest, EligibilityCountsTheMembersTheStoreHolds)
{
    AccountDeletionMembers store;
    const AppUser root = AppUser("r", "Root", "r@x.com").copyWith({.isRoot = true});
    store.members = {root, AppUser("a", "A", "a@x.com"), AppUser("b", "B", "b@x.com").copyWith({.isManager = true})};
    // Only the availability check and the member store are set, because eligibility needs neither
    // the sign-in service nor the functions nor a clock.
    AccountDeletionService::Dependencies dependencies;
    dependencies.isCloudAvailable = [] { return true; };
    dependencies.userRepository = [&] { return &store; };
    AccountDeletionService withMembers(std::move(dependencies));
    // Three members are held and the root is one of them, which leaves 2. The manager at index 2
    // gets the Personal scope from the same list.
    EXPECT_EQ(run(withMembers.evaluateEligibility(root)), AccountDeletionEligibility::allowed(AccountDeletionScope::Tenant, 2));
    EXPECT_EQ(run(withMembers.evaluateEligibility(store.members[2])), AccountDeletionEligibility::allowed(AccountDeletionScope::Personal));
}
