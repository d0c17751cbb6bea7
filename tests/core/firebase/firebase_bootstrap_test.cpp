/*
 * Checks how the start of the cloud layer settles on cloud or local-only mode, and what
 * application start-up builds on that choice. A test hands initialize() a start function that
 * opens a file in a temporary folder, answers late in virtual time, or fails. The result is read
 * from isCloudAvailable(), the log lines and the concrete types of the registered repositories.
 * These objects are process-wide, so SetUp() resets them and TearDown() takes them down again,
 * readers before what they read.
 */
#include "core/app/app_bootstrap.h"
#include "core/app/app_repository_registry.h"
#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/firestore_scope.h"
#include "core/hooks/auth_post_gate_steps.h"
#include "core/hooks/auth_session_hooks.h"
#include "core/services/company_context.h"
#include "core/stores/app_settings.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/repositories/firestore_user_repository.h"
#include "features/auth/repositories/local_user_repository.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/network/controllers/network_controller.h"
#include "features/offers/repositories/firestore_discount_request_repository.h"
#include "features/offers/repositories/firestore_offer_repository.h"
#include "features/offers/repositories/local_discount_request_repository.h"
#include "features/offers/repositories/local_offer_repository.h"
#include "features/offers/services/offer_order_lookup.h"
#include "features/orders/repositories/firestore_order_repository.h"
#include "features/orders/repositories/local_order_repository.h"
#include "features/orders/repositories/registry_offer_order_lookup.h"
#include "platform/clock/clock.h"
#include "platform/cloud/cloud_service.h"
#include "platform/errors/state_error.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coroutines.h"
#include "support/debug_log_capture.h"
#include "support/virtual_time_test.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace quorvalin;
using namespace std::chrono_literals;
using quorvalin::test::run;

namespace {

// The clock is virtual, so the fifteen-second limit of the start is reached by advancing it and
// not by waiting.
class FirebaseBootstrapTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        FirebaseBootstrap::resetForTests();
        CloudService::resetInstanceForTests();
        CompanyContext::resetInstanceForTests();
        AppRepositoryRegistry::resetForTests();
        AuthPostGateSteps::resetForTests();
        // Preferences are kept in memory only, so a test sees just the values that it or its
        // start-up has written.
        PreferenceStore::replaceInstance(std::make_unique<PreferenceStore>(std::make_shared<MemoryPreferenceBackend>()));
    }
    void TearDown() override
    {
        // The configurator state reads the settings and the signed-in user: it goes first.
        TankConfiguratorController::replaceInstanceForTests(nullptr);
        AuthController::replaceInstanceForTests(nullptr);
        AppSettings::replaceInstanceForTests(nullptr);
        AppRepositoryRegistry::resetForTests();
        CompanyContext::resetInstanceForTests();
        CloudService::resetInstanceForTests();
        FirebaseBootstrap::resetForTests();
        AuthPostGateSteps::resetForTests();
        PreferenceStore::replaceInstance(nullptr);
        VirtualTimeTest::TearDown();
    }

    CloudConfiguration embeddedAt(const QString &name) const
    {
        // Each name gets its own pair of files: "cloud.sqlite" is stored beside
        // "cloud.sqlite.key".
        CloudConfiguration configuration;
        configuration.databasePath = directory.filePath(name);
        configuration.secretKeyPath = directory.filePath(name + QStringLiteral(".key"));
        return configuration;
    }

    // Starts the cloud layer on a file of the test's folder, as the installation would.
    FirebaseBootstrap::CloudStart startAt(const QString &name) const
    {
        // The configuration is captured by value, so the returned function does not depend on
        // anything local to this call.
        return [configuration = embeddedAt(name)]() { return CloudService::instance().start(configuration); };
    }

    // Deleted with its files when the fixture is destroyed, which comes after TearDown() has reset
    // the cloud service that used them.
    QTemporaryDir directory;
};

// A start that answers only after the given virtual time.
QCoro::Task<bool> answerAfter(std::chrono::milliseconds delay, bool answer)
{
    // The wait runs on the installed clock and ends when a test advances it. Both parameters are
    // passed by value, so the coroutine frame has its own copies and they last through the wait.
    auto waiting = Clock::instance().sleep(delay);
    co_await waiting;
    co_return answer;
}

// An empty result means that the call threw nothing. Other exception types are not caught here and
// fail the test.
QString stateErrorText(const std::function<void()> &call)
{
    try {
        call();
    } catch (const StateError &error) {
        return error.message();
    }
    return QString();
}

} // namespace

TEST_F(FirebaseBootstrapTest, TheCloudAnswersInTime)
{
    test::DebugLogCapture log;
    run(FirebaseBootstrap::initialize(startAt(QStringLiteral("cloud.sqlite"))));
    EXPECT_TRUE(FirebaseBootstrap::isCloudAvailable());
    // A start that succeeds in time writes nothing to the log; a timeout or a failure writes one
    // line.
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(FirebaseBootstrap::requireDatabase());
    // With the cloud on, the missing company is what path building reports.
    EXPECT_EQ(stateErrorText([] { FirestoreScope::active(); }),
              "CompanyContext is not resolved. Authenticate before accessing tenant-scoped Firestore data.");
    // Cloud-only repositories exist once the cloud is on.
    AppRepositoryRegistry::ensureInitialized();
    EXPECT_NE(AppRepositoryRegistry::sessionRepository(), nullptr);
    // The cast checks the concrete type. A plain null check would also accept the local
    // repository, which is registered when the cloud is off.
    EXPECT_NE(dynamic_cast<FirestoreUserRepository *>(AppRepositoryRegistry::userRepository()), nullptr);
    EXPECT_NE(dynamic_cast<FirestoreOfferRepository *>(AppRepositoryRegistry::offerRepository()), nullptr);
    EXPECT_NE(AppRepositoryRegistry::globalUserRepository(), nullptr);
    EXPECT_NE(dynamic_cast<FirestoreDiscountRequestRepository *>(AppRepositoryRegistry::discountRequestRepository()), nullptr);
    EXPECT_NE(dynamic_cast<FirestoreOrderRepository *>(AppRepositoryRegistry::orderRepository()), nullptr);

    // A second call returns at once, starting nothing.
    bool startedAgain = false;
    // The closure is a temporary that lives to the end of this statement. run() returns only when
    // the task is finished, so the coroutine can still use the captured reference.
    run(FirebaseBootstrap::initialize([&]() -> QCoro::Task<bool> {
        startedAgain = true;
        co_return true;
    }));
    EXPECT_FALSE(startedAgain);
}

TEST_F(FirebaseBootstrapTest, NoAnswerWithinFifteenSecondsMeansLocalOnlyForGood)
{
    test::DebugLogCapture log;
    bool finished = false;
    // The closure outlives its coroutine: a coroutine lambda reads its captures from it.
    const auto initialize = [&]() -> QCoro::Task<void> {
        // This start would answer yes, but only after 20 s, five seconds past the limit.
        auto starting = FirebaseBootstrap::initialize([] { return answerAfter(20s, true); });
        co_await starting;
        finished = true;
    };
    // QCoro tasks begin to run when they are created, so the fifteen seconds count from here.
    auto initializing = initialize();
    // One millisecond short of the limit; the next step reaches exactly 15,000 ms, where the start
    // gives up.
    clock->advance(14999ms);
    EXPECT_FALSE(finished);
    clock->advance(1ms);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(FirebaseBootstrap::isCloudAvailable());
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("Firebase initialization timed out; running in local-only mode.")});
    // The late answer changes nothing, and neither does another attempt.
    clock->advance(10s);
    // Even an immediate yes is ignored: the choice for local-only stands until resetForTests().
    run(FirebaseBootstrap::initialize([] { return answerAfter(0ms, true); }));
    EXPECT_FALSE(FirebaseBootstrap::isCloudAvailable());
    EXPECT_EQ(log.lines().size(), 1);
}

TEST_F(FirebaseBootstrapTest, AFailedStartIsLocalOnlyWithOneLine)
{
    QFile damaged(directory.filePath(QStringLiteral("damaged.sqlite")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // 8192 equal bytes do not begin with the SQLite file header, so the file exists but cannot be
    // read as a database.
    damaged.write(QByteArray(8192, '\x5a'));
    damaged.close();
    CloudConfiguration off;
    off.mode = CloudConfiguration::Mode::Off;
    off.offReason = QStringLiteral("switched off");
    const struct {
        const char *name;
        FirebaseBootstrap::CloudStart start;
    } cases[] = {
        {"switched off", [off] { return CloudService::instance().start(off); }},
        {"a damaged file", startAt(QStringLiteral("damaged.sqlite"))},
        {"the start throws",
         []() -> QCoro::Task<bool> {
             // The co_return below is never reached, but it makes the lambda a coroutine. The
             // exception is therefore stored in the task and comes out when the task is awaited,
             // not when the start function is called.
             throw std::runtime_error("broken");
             co_return true;
         }},
    };
    for (const auto &c : cases) {
        // The first case would otherwise settle the mode for the following ones, and their starts
        // would not run.
        FirebaseBootstrap::resetForTests();
        CloudService::resetInstanceForTests();
        test::DebugLogCapture log;
        run(FirebaseBootstrap::initialize(c.start));
        EXPECT_FALSE(FirebaseBootstrap::isCloudAvailable()) << c.name;
        EXPECT_EQ(log.lines().size(), 1) << c.name << ": " << log.lines().join('\n').toStdString();
    }
}

// Another program holds the database file locked past the busy wait (five seconds of real time).
TEST_F(FirebaseBootstrapTest, ALockedDatabaseMeansLocalOnly)
{
    const QString file = directory.filePath(QStringLiteral("locked.sqlite"));
    sqlite3 *holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &holder), SQLITE_OK);
    // The exclusive transaction stays open, so the cloud's own connection cannot use the file
    // until the rollback below.
    ASSERT_EQ(sqlite3_exec(holder, "CREATE TABLE other (x); BEGIN EXCLUSIVE; INSERT INTO other VALUES (1);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    test::DebugLogCapture log;
    // The busy wait takes real time while the start limit runs on the virtual clock. The start
    // therefore ends as a failed one, with the "unavailable" line and not the one for a timeout.
    run(FirebaseBootstrap::initialize(startAt(QStringLiteral("locked.sqlite"))));
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_FALSE(FirebaseBootstrap::isCloudAvailable());
    ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(log.lines().first().startsWith(QStringLiteral("Cloud database unavailable, running local-only:")));
}

// Start-up with the cloud switched off: the cached company is still restored, the repositories
// are chosen for local-only mode, the settings come from the local copy, and cloud paths cannot
// be built.
TEST_F(FirebaseBootstrapTest, StartUpRestoresTheCompanyWithoutTheCloud)
{
    // Stored before start-up, which has to pick up all three values: the company, the rate and the
    // last tank.
    PreferenceStore::instance().setString(QStringLiteral("tenant_company_id"), QStringLiteral("c1"));
    PreferenceStore::instance().setDouble(QStringLiteral("param_kdv_rate"), 18.0);
    PreferenceStore::instance().setString(QStringLiteral("configurator_state"), QStringLiteral(R"({"aFull":4,"hFull":3})"));
    // Start-up takes the cloud mode from the environment. The variable is removed right after it,
    // so that later tests in this process do not inherit it.
    qputenv("QUORVALIN_CLOUD", R"({"mode": "off"})");
    run(AppBootstrap::initializeBeforeRunApp());
    qunsetenv("QUORVALIN_CLOUD");
    EXPECT_FALSE(FirebaseBootstrap::isCloudAvailable());
    EXPECT_TRUE(CompanyContext::instance().isResolved());
    EXPECT_EQ(CompanyContext::instance().companyId(), "c1");
    // The guest and post-sign-in work reach the exchange rates through their step.
    EXPECT_TRUE(bool(AuthPostGateSteps::instance().refreshExchangeRates));
    EXPECT_TRUE(AppRepositoryRegistry::isInitialized());
    // Global users and sessions have no local counterpart here: without the cloud these two stay
    // null, while the others fall back to local repositories.
    EXPECT_EQ(AppRepositoryRegistry::globalUserRepository(), nullptr);
    EXPECT_EQ(AppRepositoryRegistry::sessionRepository(), nullptr);
    EXPECT_NE(dynamic_cast<LocalUserRepository *>(AppRepositoryRegistry::userRepository()), nullptr);
    EXPECT_NE(dynamic_cast<LocalOfferRepository *>(AppRepositoryRegistry::offerRepository()), nullptr);
    EXPECT_NE(dynamic_cast<LocalDiscountRequestRepository *>(AppRepositoryRegistry::discountRequestRepository()), nullptr);
    EXPECT_NE(dynamic_cast<LocalOrderRepository *>(AppRepositoryRegistry::orderRepository()), nullptr);
    EXPECT_NE(AppRepositoryRegistry::orderRevisionRepository(), nullptr);
    // The offer screens find orders in the registry's store.
    EXPECT_NE(dynamic_cast<RegistryOfferOrderLookup *>(&OfferOrderLookup::instance()), nullptr);
    // TearDown() does not reset the lookup, so the one that relies on the registry is taken out
    // here, before the registry itself is reset.
    OfferOrderLookup::setInstance(nullptr);
    EXPECT_EQ(AppSettings::instance().kdvRate(), 18.0);
    // The test stored no locale, so this key was written during start-up.
    EXPECT_TRUE(PreferenceStore::instance().containsKey(QStringLiteral("app_locale")));
    // The last configured tank is restored, and later changes are saved.
    TankConfiguratorController &configurator = TankConfiguratorController::instance();
    EXPECT_EQ(configurator.aFull(), 4);
    EXPECT_EQ(configurator.hFull(), 3);
    // Read back without advancing the clock, so the change has to be saved within the setter's
    // call.
    configurator.setBFull(5);
    EXPECT_TRUE(PreferenceStore::instance().getString(QStringLiteral("configurator_state"))->contains(QStringLiteral(R"("bFull":5)")));
    // The company is resolved here and the cloud is missing, the reverse of the test with the
    // cloud on; the message therefore names Firebase and not the company.
    EXPECT_EQ(stateErrorText([] { FirestoreScope::active(); }), "Firebase is not initialized. Call FirebaseBootstrap.initialize() first.");
}

// Start-up hands the connectivity work to sign-in and sign-out: the post-sign-in work ends with
// the controller's check, and the session clear forgets the last verified cloud access.
TEST_F(FirebaseBootstrapTest, StartUpWiresTheConnectivityStepsOfSignInAndSignOut)
{
    // SetUp() leaves the session hooks and the network controller alone, so this test resets them
    // before start-up and again at its end.
    AuthSessionHooks::resetForTests();
    AuthPostGateSteps::resetForTests();
    NetworkController::resetInstanceForTests();
    qputenv("QUORVALIN_CLOUD", R"({"mode": "off"})");
    run(AppBootstrap::initializeBeforeRunApp());
    qunsetenv("QUORVALIN_CLOUD");

    // Asserted before the call, because calling an empty std::function would throw.
    ASSERT_TRUE(AuthSessionHooks::instance().forgetConnectivityVerification);
    // Puts a verification in place first; without it, the empty result below would not show that
    // the hook did anything.
    FirebaseConnectivityGuard::cacheVerifiedAccess();
    run(AuthSessionHooks::instance().forgetConnectivityVerification());
    EXPECT_FALSE(FirebaseConnectivityGuard::lastVerifiedAccessAt());

    ASSERT_TRUE(AuthPostGateSteps::instance().checkConnectivity);
    // Starts from a blocked controller, so that the passed check has something to change.
    NetworkController::instance().applyCheckResult(ConnectivityCheckResult::noNetwork());
    run(AuthPostGateSteps::instance().checkConnectivity());
    EXPECT_FALSE(NetworkController::instance().isBlocked()) << "local-only: the check publishes a passed result";

    AuthSessionHooks::resetForTests();
    AuthPostGateSteps::resetForTests();
    NetworkController::resetInstanceForTests();
    OfferOrderLookup::setInstance(nullptr);
}
