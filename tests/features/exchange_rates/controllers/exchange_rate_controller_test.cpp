/*
 * Runs the exchange rate controller against a loopback HTTP server, a virtual clock and, in the
 * second half, a cloud database with access rules. A refresh first checks the connection, then
 * fetches from three targets, rounds the rates, puts them into the settings and their local copy,
 * and remembers the time and the source of each. For a manager the rates also go to the company's
 * document. When a refresh fails, the stored rates replace whatever the settings show. The
 * fixtures wire these parts together, so the tests see the effects on settings, preferences,
 * requests and documents.
 */
#include "features/exchange_rates/controllers/exchange_rate_controller.h"

#include "core/app/cloud_server_side.h"
#include "core/stores/app_settings_test_support.h"
#include "features/exchange_rates/exchange_rate_fixture_answers.h"
#include "features/exchange_rates/repositories/exchange_rate_repository.h"
#include "features/exchange_rates/services/exchange_rate_cache_service.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/embedded/listener_hub.h"
#include "support/coroutines.h"
#include "support/loopback_http_server.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace quorvalin::test::ExchangeRateFixtureAnswers;
using namespace std::chrono_literals;

namespace {

// The settings document of company c1, which the devices below share.
const QString kRatesCompanyDocument = QStringLiteral("companies/c1/modular_tank/root/organization_settings/global");

// A controller of one installation whose sources are the loopback server; `connected` answers
// the internet check, after `connectDelay` on the clock.
struct RateControllerRig {
    // The controller gets plain pointers into the installation, so the installation must outlive
    // the rig.
    RateControllerRig(Installation &installation, LoopbackHttpServer &server)
    {
        ExchangeRateController::Dependencies dependencies;
        dependencies.repository = std::make_shared<ExchangeRateRepository>(server.baseUrl(), server.baseUrl());
        dependencies.settings = installation.settings.get();
        dependencies.organizationSettings = installation.service.get();
        dependencies.preferences = installation.preferences.get();
        dependencies.companyContext = installation.company.get();
        // Captures the rig itself, so a rig must stay where it was built. The value of connected
        // is read after the wait, when the check ends.
        dependencies.isConnected = [this]() -> QCoro::Task<bool> {
            if (connectDelay.count() > 0) {
                // Sleeps on the virtual clock, so the check ends when a test advances the time and
                // not by itself.
                auto waiting = Clock::instance().sleep(connectDelay);
                co_await waiting;
            }
            co_return connected;
        };
        controller = std::make_unique<ExchangeRateController>(std::move(dependencies));
    }

    bool connected = true;
    std::chrono::milliseconds connectDelay{0};
    std::unique_ptr<ExchangeRateController> controller;
};

class ExchangeRateControllerTest : public VirtualTimeTest {
protected:
    void storeFetchedAt(const QDateTime &at, const QString &source = QStringLiteral("tcmb"))
    {
        // Writes what an earlier refresh would have left behind: the time in milliseconds since
        // the epoch and a source for each currency.
        installation.preferences->setInt(ExchangeRateCacheService::kLastFetchedAtKey, at.toMSecsSinceEpoch());
        installation.preferences->setString(ExchangeRateCacheService::kLastUsdSourceKey, source);
        installation.preferences->setString(ExchangeRateCacheService::kLastEurSourceKey, source);
    }

    LoopbackHttpServer server;
    Installation installation;
};

} // namespace

TEST_F(ExchangeRateControllerTest, ARefreshAppliesRoundedRatesToTheLocalCopyAndRemembersWhenAndWhence)
{
    // The bank's 46,2150 is the only USD rate: it becomes 46.22.
    server.setAnswer(kTcmbTarget, {200, tcmbDocument("46,2150", "53,1049")});
    // With this source failing, the dollar rate has to come from the bank's document.
    server.setAnswer(kUsdTarget, {500, ""});
    RateControllerRig rig(installation, server);
    ExchangeRateController &controller = *rig.controller;
    QSignalSpy refreshing(&controller, &ExchangeRateController::isRefreshingChanged);

    EXPECT_TRUE(run(controller.refresh()));
    EXPECT_EQ(installation.settings->usdRate(), 46.22);
    // Rates are rounded to two decimals: 53,1049 becomes 53.10.
    EXPECT_EQ(installation.settings->eurRate(), 53.1);
    EXPECT_EQ(installation.preferences->getDouble("param_usd_rate"), 46.22);
    EXPECT_EQ(installation.preferences->getDouble("param_eur_rate"), 53.1);
    // One signal when the refresh starts and one when it ends.
    EXPECT_EQ(refreshing.count(), 2);
    EXPECT_FALSE(controller.isRefreshing());
    EXPECT_EQ(controller.lastFetchedAt(), clock->nowUtc());
    EXPECT_EQ(controller.usdSource(), ExchangeRateSource::Tcmb);
    EXPECT_EQ(controller.eurSource(), ExchangeRateSource::Tcmb);
    EXPECT_EQ(installation.preferences->getInt(ExchangeRateCacheService::kLastFetchedAtKey), clock->nowUtc().toMSecsSinceEpoch());
    EXPECT_EQ(installation.preferences->getString(ExchangeRateCacheService::kLastUsdSourceKey), "tcmb");

    serveAll(server);
    EXPECT_TRUE(run(controller.refresh()));
    // The rate is the same as before while its source is now another. The source is kept for each
    // currency, so the euro can still come from the bank.
    EXPECT_EQ(installation.settings->usdRate(), 46.22);
    EXPECT_EQ(controller.usdSource(), ExchangeRateSource::Frankfurter);
    EXPECT_EQ(controller.eurSource(), ExchangeRateSource::Tcmb);
}

TEST_F(ExchangeRateControllerTest, WithoutInternetNothingIsRequested)
{
    serveAll(server);
    RateControllerRig rig(installation, server);
    rig.connected = false;
    QSignalSpy refreshing(rig.controller.get(), &ExchangeRateController::isRefreshingChanged);
    EXPECT_FALSE(run(rig.controller->refresh()));
    EXPECT_EQ(server.totalRequests(), 0);
    // The connection is checked before the refreshing state is set, so a view does not flicker
    // when there is no internet.
    EXPECT_EQ(refreshing.count(), 0);
    // 46 is the value the settings start with; a refused refresh leaves it alone.
    EXPECT_EQ(installation.settings->usdRate(), 46);
}

// Two refreshes that both wait for the internet check at once fetch once.
TEST_F(ExchangeRateControllerTest, ConcurrentRefreshesFetchOnce)
{
    serveAll(server);
    RateControllerRig rig(installation, server);
    // The delay holds both calls inside the connection check, so neither has begun to fetch when
    // the other arrives.
    rig.connectDelay = 1s;
    ExchangeRateController &controller = *rig.controller;
    std::optional<bool> first;
    std::optional<bool> second;
    // The closures outlive the coroutines that run them.
    const auto refreshFirst = [&]() -> QCoro::Task<void> {
        auto refreshing = controller.refresh();
        first = co_await refreshing;
    };
    const auto refreshSecond = [&]() -> QCoro::Task<void> {
        auto refreshing = controller.refresh();
        second = co_await refreshing;
    };
    // A QCoro task runs at once up to its first wait, so both refreshes are waiting on the clock
    // before it is advanced.
    auto one = refreshFirst();
    auto two = refreshSecond();
    clock->advance(1s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first && second; }, 10000));
    // Exactly one call reports success: the one that fetched. The other finds a fetch in progress
    // and gives false.
    EXPECT_EQ(int(*first) + int(*second), 1);
    EXPECT_EQ(server.requestCount(kTcmbTarget), 1);
    EXPECT_EQ(server.requestCount(kUsdTarget), 1);
    EXPECT_EQ(server.requestCount(kEurTarget), 1);
    // The tasks have already ended; running them to their end here leaves none behind that still
    // refers to the locals of this test.
    run(std::move(one));
    run(std::move(two));

    // A refresh that starts while another fetches gives false at once.
    rig.connectDelay = 0ms;
    // The bank's answer is held back for two seconds of virtual time, which keeps the refresh open
    // while the next one is tried.
    server.setAnswer(kTcmbTarget, {200, tcmbDocument("47", "54"), 2s});
    std::optional<bool> slow;
    const auto refreshSlow = [&]() -> QCoro::Task<void> {
        auto refreshing = controller.refresh();
        slow = co_await refreshing;
    };
    auto three = refreshSlow();
    // Two, because the first part of the test has made one request to this target.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount(kTcmbTarget) == 2; }, 10000));
    EXPECT_TRUE(controller.isRefreshing());
    EXPECT_FALSE(run(controller.refresh()));
    clock->advance(2s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.has_value(); }, 10000));
    EXPECT_TRUE(*slow);
    EXPECT_EQ(installation.settings->usdRate(), 47);
    // The refused refresh sent nothing: the count is still that of the slow one.
    EXPECT_EQ(server.requestCount(kTcmbTarget), 2);
    run(std::move(three));
}

TEST_F(ExchangeRateControllerTest, RatesAnHourOldOrFromTheFutureAreStale)
{
    // Rates are fresh for an age from 0 up to but not including 60 minutes. A time ahead of the
    // clock counts as stale, so a device whose clock was set back does not hold on to old rates
    // until that time comes.
    const struct {
        const char *name;
        std::optional<qint64> fetchedMinutesAgo;
        bool fetches;
    } rows[] = {
        {"never fetched", std::nullopt, true},
        {"59 minutes ago", 59, false},
        {"just now", 0, false},
        {"60 minutes ago", 60, true},
        {"61 minutes ago", 61, true},
        {"5 minutes ahead", -5, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A server and an installation of its own for each row, so that requests and stored times
        // do not carry over to the next.
        LoopbackHttpServer rowServer;
        serveAll(rowServer);
        Installation rowInstallation;
        if (row.fetchedMinutesAgo) {
            // The sign turns minutes ago into seconds from now: 59 gives -3540, and -5 gives +300,
            // five minutes ahead.
            const QDateTime at = clock->nowUtc().addSecs(-60 * *row.fetchedMinutesAgo);
            rowInstallation.preferences->setInt(ExchangeRateCacheService::kLastFetchedAtKey, at.toMSecsSinceEpoch());
            rowInstallation.preferences->setString(ExchangeRateCacheService::kLastUsdSourceKey, QStringLiteral("frankfurter"));
        }
        RateControllerRig rig(rowInstallation, rowServer);
        run(rig.controller->tryRefreshIfStaleOrUseStoredRates());
        // A refresh makes one request to each of the three targets; fresh rates make none.
        EXPECT_EQ(rowServer.totalRequests(), row.fetches ? 3 : 0);
        EXPECT_EQ(rowInstallation.settings->usdRate(), row.fetches ? 46.22 : 46);
        if (!row.fetches) {
            // The remembered time and sources are shown as the cache has them.
            EXPECT_EQ(rig.controller->lastFetchedAt(), clock->nowUtc().addSecs(-60 * *row.fetchedMinutesAgo));
            EXPECT_EQ(rig.controller->usdSource(), ExchangeRateSource::Frankfurter);
            // No euro source was stored above, and the controller shows it as missing instead of
            // guessing one.
            EXPECT_EQ(rig.controller->eurSource(), std::nullopt);
        }
    }
}

TEST_F(ExchangeRateControllerTest, ReturningToTheForegroundRefreshesOnlyStaleRates)
{
    serveAll(server);
    storeFetchedAt(clock->nowUtc());
    RateControllerRig rig(installation, server);
    ExchangeRateController &controller = *rig.controller;
    EXPECT_EQ(controller.lastFetchedAt(), std::nullopt) << "nothing is read before bind";
    controller.bind();
    // Bound a second time on purpose: a repeated bind must not double the work done on returning
    // to the foreground.
    controller.bind();
    EXPECT_TRUE(controller.isBound());
    EXPECT_EQ(controller.lastFetchedAt(), clock->nowUtc());
    EXPECT_EQ(controller.usdSource(), ExchangeRateSource::Tcmb);

    // At 59 minutes the rates are still fresh, so becoming active requests nothing.
    clock->advance(59min);
    controller.didChangeAppLifecycleState(Qt::ApplicationActive);
    // The age is now 61 minutes, but becoming inactive or hidden does not refresh even stale
    // rates.
    clock->advance(2min);
    controller.didChangeAppLifecycleState(Qt::ApplicationInactive);
    controller.didChangeAppLifecycleState(Qt::ApplicationHidden);
    EXPECT_EQ(server.totalRequests(), 0);

    controller.didChangeAppLifecycleState(Qt::ApplicationActive);
    // The handler starts the refresh without anything to await, so the test waits for its effect.
    // The clock stands still meanwhile, which makes the new fetch time equal to now.
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.lastFetchedAt() == clock->nowUtc(); }, 10000));
    // Three requests are one refresh, even after two binds.
    EXPECT_EQ(server.totalRequests(), 3);
    EXPECT_FALSE(controller.isRefreshing());
    EXPECT_EQ(installation.settings->usdRate(), 46.22);
}

TEST_F(ExchangeRateControllerTest, AFailedRefreshPutsTheStoredRatesBack)
{
    installation.preferences->setDouble("param_usd_rate", 41.5);
    installation.preferences->setDouble("param_eur_rate", 44.25);
    // Brings the stored 41.5 and 44.25 into the settings before the next line covers them with
    // rates that exist in memory only.
    run(installation.service->loadInto(*installation.settings, false));
    installation.settings->setExchangeRates(99, 98); // not stored anywhere
    failAll(server);
    RateControllerRig rig(installation, server);

    run(rig.controller->tryRefreshIfStaleOrUseStoredRates());
    // Each source was asked before the refresh gave up.
    EXPECT_EQ(server.totalRequests(), 3);
    EXPECT_EQ(installation.settings->usdRate(), 41.5);
    EXPECT_EQ(installation.settings->eurRate(), 44.25);
    // A failure leaves no fetch time, so the rates stay stale and the next attempt fetches again.
    EXPECT_EQ(rig.controller->lastFetchedAt(), std::nullopt);
    EXPECT_FALSE(installation.preferences->containsKey(ExchangeRateCacheService::kLastFetchedAtKey));
    EXPECT_FALSE(rig.controller->isRefreshing());

    // Without internet the stored rates are put back too.
    installation.settings->setExchangeRates(99, 98);
    rig.connected = false;
    run(rig.controller->tryRefreshIfStaleOrUseStoredRates());
    EXPECT_EQ(installation.settings->usdRate(), 41.5);
    // Still the three requests of the first attempt: without a connection the stored rates return
    // and the server is not asked.
    EXPECT_EQ(server.totalRequests(), 3);
}

// A recent fetch made for one company does not keep another company's stored rates.
TEST_F(ExchangeRateControllerTest, AnotherCompanyForgetsTheFetchTime)
{
    serveAll(server);
    // The company is set before the controller exists, so choosing c1 is not a change that the
    // controller sees.
    run(installation.company->resolve("c1", ""));
    RateControllerRig rig(installation, server);
    ExchangeRateController &controller = *rig.controller;
    run(controller.tryRefreshIfStaleOrUseStoredRates());
    EXPECT_EQ(server.totalRequests(), 3);

    // Signing out keeps it.
    run(installation.company->clear());
    EXPECT_EQ(controller.lastFetchedAt(), clock->nowUtc());
    run(controller.tryRefreshIfStaleOrUseStoredRates());
    // The fetch time survived signing out and the clock has not moved, so the rates are still
    // fresh.
    EXPECT_EQ(server.totalRequests(), 3);

    run(installation.company->resolve("c2", ""));
    // Choosing c2 clears the time and the sources, in the controller and in the preferences.
    // Otherwise the fetch made for c1 would make c2's stored rates look fresh.
    EXPECT_EQ(controller.lastFetchedAt(), std::nullopt);
    EXPECT_EQ(controller.usdSource(), std::nullopt);
    EXPECT_FALSE(installation.preferences->containsKey(ExchangeRateCacheService::kLastFetchedAtKey));
    run(controller.tryRefreshIfStaleOrUseStoredRates());
    // Three more requests, although no time has passed since the first fetch.
    EXPECT_EQ(server.totalRequests(), 6);
    EXPECT_EQ(controller.lastFetchedAt(), clock->nowUtc());
}

namespace {

// Devices of company c1 on one database under the application's access rules: u1 and u3 are
// managers, u4 is a member without the manager flag.
class ExchangeRateCloudWriteTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        // Opens the database again with the application's server side, so that the devices' reads
        // and writes pass through its access rules.
        reopen(cloudServerSide());
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        seed.set("global_users/u3", {{"companyId", "c1"}, {"email", "c@x.com"}, {"isActive", true}})
            .set("global_users/u4", {{"companyId", "c1"}, {"email", "d@x.com"}, {"isActive", true}})
            .set("companies/c1/users/u1", {{"companyId", "c1"}, {"isActive", true}, {"isManager", true}})
            .set("companies/c1/users/u3", {{"companyId", "c1"}, {"isActive", true}, {"isManager", true}})
            .set("companies/c1/users/u4", {{"companyId", "c1"}, {"isActive", true}, {"isManager", false}});
        // An empty code means success. The seed must be in place before a device connects, because
        // the rules judge a user by these records.
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
        serveAll(server);
    }

    void TearDown() override
    {
        // The devices hold connections to the backend, so they go before the base class takes it
        // down.
        devices.clear();
        CloudDatabaseTest::TearDown();
    }

    // Makes one signed-in device of company c1 with the given preferences already stored. The
    // manager flag is set on the device only; what the database allows depends on the seeded
    // member records, so the two must agree for a realistic device. The reference stays valid as
    // more devices are added, since the vector moves the pointers and not the installations.
    Installation &device(const QString &uid, bool manager, PreferenceMap stored = {})
    {
        auto made = std::make_unique<Installation>(std::move(stored));
        Installation *installation = made.get();
        // The connection comes before the company is resolved, so the device already has its
        // database when it learns its company.
        installation->database = backend->connect([this, uid] { return signedIn(uid); });
        run(installation->company->resolve("c1", ""));
        run(installation->settings->setIsManager(manager));
        devices.push_back(std::move(made));
        return *installation;
    }

    // What another manager saved: revision 5, VAT 10, one production stage.
    void seedOtherManagersSave()
    {
        // Starts from the full defaults and replaces a few fields, so a test can see which of
        // these values a later write keeps.
        CloudMap saved = OrganizationSettings::defaults().withRevision(5).toFirestore();
        saved.insert("kdvRate", 10.0);
        saved.insert("usdRate", 40.0);
        saved.insert("eurRate", 45.0);
        saved.insert("productionStages", CloudArray{CloudValue(QStringLiteral("Kesim"))});
        ASSERT_EQ(codeOf(admin->set(kRatesCompanyDocument, saved)), QString());
    }

    CloudMap document() { return valueOf(admin->get(kRatesCompanyDocument)).data; }

    // Brings a change to the listeners: pending events first, then one poll interval on the clock,
    // then the events which that poll caused.
    void deliver()
    {
        processEvents();
        clock->advance(ListenerHub::kPollInterval);
        processEvents();
    }

    LoopbackHttpServer server;
    std::vector<std::unique_ptr<Installation>> devices;
};

} // namespace

TEST_F(ExchangeRateCloudWriteTest, AManagersRefreshWritesOnlyTheRatesAndARaisedRevision)
{
    seedOtherManagersSave();
    // This device last saw revision 3, with VAT 20.
    Installation &one = device("u1", true, {{"organization_settings_revision", qint64(3)}, {"param_kdv_rate", 20.0}});
    // With false the device works from its own copy: VAT stays 20 here although the document
    // already says 10.
    run(one.service->loadInto(*one.settings, false));
    RateControllerRig rig(one, server);

    EXPECT_TRUE(run(rig.controller->refresh()));
    const CloudMap written = document();
    EXPECT_EQ(written.value("usdRate").toDouble(), 46.22);
    EXPECT_EQ(written.value("eurRate").toDouble(), 53.1);
    // Raised from the document's 5, not from the 3 this device knew, which would have given 4 and
    // gone backwards.
    EXPECT_EQ(written.value("settingsRevision").toInteger(), 6);
    EXPECT_TRUE(written.value("updatedAt").isTimestamp());
    EXPECT_EQ(written.value("kdvRate").toDouble(), 10) << "the other manager's price stays";
    // The one stage of the other manager is still there; writing the whole settings from this
    // device would have replaced it.
    EXPECT_EQ(written.value("productionStages").toArray().size(), 1u);
    EXPECT_EQ(one.service->knownRevision(), 6);
    // The local copy is written whole, from this device's store.
    EXPECT_EQ(one.preferences->getDouble("param_usd_rate"), 46.22);
    // The device now knows revision 6 but still has its own VAT, so the listener must bring the
    // other fields although the revision is no longer new.
    EXPECT_EQ(one.preferences->getDouble("param_kdv_rate"), 20);

    // The live listener then brings the other manager's prices here, and writes nothing back.
    run(one.service->startRemoteSync(*one.settings));
    deliver();
    EXPECT_EQ(one.settings->kdvRate(), 10);
    EXPECT_EQ(one.settings->usdRate(), 46.22);
    EXPECT_EQ(one.preferences->getInt("organization_settings_revision"), 6);
    // Compares the whole document, revision and time stamp included, so a write back by the
    // listener would show.
    EXPECT_EQ(document(), written);
}

TEST_F(ExchangeRateCloudWriteTest, TheOwnRateWriteComesBackAsAnEcho)
{
    seedOtherManagersSave();
    Installation &one = device("u1", true);
    run(one.service->loadInto(*one.settings));
    run(one.service->startRemoteSync(*one.settings));
    // The first delivery brings the document as it stands. It has to be over before the spies are
    // made, or it would be counted as a change.
    deliver();
    Installation &other = device("u3", true);
    run(other.service->loadInto(*other.settings));
    run(other.service->startRemoteSync(*other.settings));
    deliver();
    QSignalSpy applied(one.service.get(), &OrganizationSettingsPersistenceService::remoteSettingsApplied);
    QSignalSpy otherApplied(other.service.get(), &OrganizationSettingsPersistenceService::remoteSettingsApplied);

    RateControllerRig rig(one, server);
    EXPECT_TRUE(run(rig.controller->refresh()));
    deliver();
    // The writer already has these rates, so its own write, when it returns through the listener,
    // is not applied again.
    EXPECT_EQ(applied.count(), 0);
    EXPECT_EQ(one.service->knownRevision(), 6);
    // Revision 6 on the document as well: neither device answered the change with a write of its
    // own.
    EXPECT_EQ(document().value("settingsRevision").toInteger(), 6);
    ASSERT_EQ(otherApplied.count(), 1) << "the other device takes the new rates";
    EXPECT_EQ(other.settings->usdRate(), 46.22);
    EXPECT_EQ(other.settings->kdvRate(), 10);
}

TEST_F(ExchangeRateCloudWriteTest, AMembersRefreshChangesOnlyTheLocalCopy)
{
    seedOtherManagersSave();
    const CloudMap before = document();
    Installation &member = device("u4", false);
    // Loading with the default argument takes the company's document, so this device knows
    // revision 5.
    run(member.service->loadInto(*member.settings));
    RateControllerRig rig(member, server);

    EXPECT_TRUE(run(rig.controller->refresh()));
    EXPECT_EQ(member.settings->usdRate(), 46.22);
    EXPECT_EQ(member.preferences->getDouble("param_usd_rate"), 46.22);
    // The revision stays at the document's 5. Raising it locally would claim a state that the
    // database does not have.
    EXPECT_EQ(member.preferences->getInt("organization_settings_revision"), 5);
    EXPECT_EQ(document(), before);

    // The access rules would refuse the member's rate write as well.
    EXPECT_FALSE(run(member.service->saveExchangeRates(*member.settings)));
    EXPECT_EQ(document(), before);
}

TEST_F(ExchangeRateCloudWriteTest, AManagersRefreshWithoutADocumentWritesItWhole)
{
    // No document is seeded here, so what the refresh writes can come only from this device.
    Installation &one = device("u1", true, {{"organization_settings_revision", qint64(2)}, {"param_kdv_rate", 18.0}});
    run(one.service->loadInto(*one.settings, false));
    RateControllerRig rig(one, server);
    EXPECT_TRUE(run(rig.controller->refresh()));
    const CloudMap written = document();
    // One more than the revision 2 stored on the device, as there is no document to count from.
    EXPECT_EQ(written.value("settingsRevision").toInteger(), 3);
    EXPECT_EQ(written.value("kdvRate").toDouble(), 18);
    EXPECT_EQ(written.value("usdRate").toDouble(), 46.22);
    // The eight stages were not stored on the device; they come from the defaults, which shows
    // that the document is written whole and not just with the rates.
    EXPECT_EQ(written.value("productionStages").toArray().size(), 8u);
    EXPECT_TRUE(written.value("updatedAt").isTimestamp());
}

TEST_F(ExchangeRateCloudWriteTest, AFailedRefreshTakesTheCompanysStoredRates)
{
    seedOtherManagersSave();
    // Nothing is stored on this device, so 40 and 45 below can come only from the company's
    // document.
    Installation &one = device("u1", true);
    one.settings->setExchangeRates(99, 98);
    failAll(server);
    RateControllerRig rig(one, server);
    run(rig.controller->tryRefreshIfStaleOrUseStoredRates());
    EXPECT_EQ(one.settings->usdRate(), 40);
    EXPECT_EQ(one.settings->eurRate(), 45);
    // Taking the stored rates only reads: the revision stays 5, and the unsaved 99 and 98 do not
    // reach the document.
    EXPECT_EQ(document().value("settingsRevision").toInteger(), 5);
}
