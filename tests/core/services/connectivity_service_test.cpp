/*
 * Checks how ConnectivityService decides whether the app is online, on a test clock that moves
 * when a test advances it. A check looks at the device's connection kinds first. It then probes
 * Firestore if the cloud is on and required, and otherwise looks up a configured host name. The
 * fakes count probes, lookups and network enablings, so the tests can also prove which of these
 * were not used. Since tables of cases share one fixture, rows clear the counters and planted
 * faults they depend on.
 */
#include "core/app/deployment_settings.h"
#include "core/firebase/firebase_bootstrap.h"
#include "core/services/connectivity_service.h"
#include "core/services/firebase_reachability_service.h"
#include "core/services/network_service.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/network/qt_host_lookup.h"
#include "support/coroutines.h"
#include "support/debug_log_capture.h"
#include "support/fake_network.h"
#include "support/connectivity_fixture.h"
#include "support/timed_task.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

// The checks under the test's control.
class ConnectivityServiceTest : public ConnectivityFixture {};

} // namespace

TEST_F(ConnectivityServiceTest, TheResultsCarryTheirKeysAndOnlyFailuresAreTransient)
{
    const struct {
        ConnectivityCheckResult result;
        bool device, internet, online;
        const char *title;
        const char *message;
    } cases[] = {
        {ConnectivityCheckResult::noNetwork(), false, false, false, "connectivity_no_network_title", "connectivity_no_network_message"},
        {ConnectivityCheckResult::probeFailed(), true, false, false, "connectivity_database_unreachable_title",
         "connectivity_database_unreachable_message"},
        {ConnectivityCheckResult::lookupFailed(), true, false, false, "connectivity_no_internet_title", "connectivity_no_internet_message"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(c.result.hasDeviceNetwork(), c.device);
        EXPECT_EQ(c.result.hasInternet(), c.internet);
        EXPECT_EQ(c.result.isOnline(), c.online);
        EXPECT_EQ(c.result.titleKey(), QString::fromLatin1(c.title));
        EXPECT_EQ(c.result.messageKey(), QString::fromLatin1(c.message));
        EXPECT_TRUE(c.result.isTransientStartupFailure());
    }
    const ConnectivityCheckResult passed = ConnectivityCheckResult::passed();
    EXPECT_TRUE(passed.hasDeviceNetwork() && passed.hasInternet() && passed.isOnline());
    // A passed result has no reason and no keys, so callers must test for them before use.
    EXPECT_FALSE(passed.failureReason() || passed.titleKey() || passed.messageKey() || passed.isTransientStartupFailure());
    EXPECT_EQ(ConnectivityFailureReasonKeys::titleKey(ConnectivityFailureReason::ExchangeRatesUnavailable), "connectivity_exchange_rates_title");
    // This reason has a title key like the others but is not transient, unlike the three failures
    // in the table.
    EXPECT_FALSE(ConnectivityFailureReasonKeys::isTransientStartupFailure(ConnectivityFailureReason::ExchangeRatesUnavailable));
}

TEST_F(ConnectivityServiceTest, AnyNoneAmongTheConnectionKindsMeansNoNetwork)
{
    // With the cloud on, a passing check costs one probe, so the probe count shows whether the
    // check stopped at the device's kinds.
    cloudOn();
    const struct {
        QStringList kinds;
        bool network;
    } cases[] = {
        {{"wifi"}, true},
        {{"ethernet", "mobile"}, true},
        {{"none"}, false},
        {{"wifi", "none"}, false},
        {{"none", "ethernet"}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kinds.join(',').toStdString());
        device().report(c.kinds);
        // Probe times add up across rows, so they are cleared to count this row alone.
        recording->probeTimes.clear();
        const ConnectivityCheckResult result = run(ConnectivityService::check());
        EXPECT_EQ(result, c.network ? ConnectivityCheckResult::passed() : ConnectivityCheckResult::noNetwork());
        // Without a network nothing further is asked.
        EXPECT_EQ(recording->probeTimes.size(), c.network ? 1u : 0u);
    }
    EXPECT_EQ(lookup().lookups, 0) << "with the cloud on the probe decides";
}

TEST_F(ConnectivityServiceTest, ProbeCodesFromTheServerMeanReachableOthersAreRetriedThenFail)
{
    cloudOn();
    const struct {
        const char *code;
        // The two reachable codes are refusals that the server itself issued, so the connection
        // works. The other codes count as no answer and are retried.
        bool reachable;
    } cases[] = {
        {"permission-denied", true}, {"unauthenticated", true}, {"unavailable", false},      {"deadline-exceeded", false},
        {"aborted", false},          {"not-found", false},      {"resource-exhausted", false}, {"internal", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(FirebaseReachabilityService::isFirebaseResponseReachable(QString::fromLatin1(c.code)), c.reachable);
        recording->probeTimes.clear();
        // A reachable code uses up one of its three planted faults, so the two left over must not
        // reach the next row.
        backend->faults().clear();
        failProbes(QString::fromLatin1(c.code), 3);
        DebugLogCapture log;
        start = clock->nowMicrosecondsSinceEpoch();
        TimedTask<ConnectivityCheckResult> checking(ConnectivityService::check());
        // Attempts go out at 0, 500 and 1000 ms, so at 999 ms a retried check is still waiting for
        // its last one.
        clock->advance(999ms);
        if (c.reachable) {
            ASSERT_TRUE(checking.finished());
            EXPECT_EQ(*checking.outcome->value, ConnectivityCheckResult::passed());
            EXPECT_EQ(probeGapsMs(), std::vector<qint64>{0});
        } else {
            EXPECT_FALSE(checking.finished()) << "the third attempt comes 1000 ms after the first";
            clock->advance(1ms);
            ASSERT_TRUE(checking.finished());
            EXPECT_EQ(*checking.outcome->value, ConnectivityCheckResult::probeFailed());
            // Each gap is counted from the attempt before it, so attempts at 0, 500 and 1000 ms
            // read 0, 500, 500.
            EXPECT_EQ(probeGapsMs(), (std::vector<qint64>{0, 500, 500}));
        }
        EXPECT_TRUE(log.lines().contains(QStringLiteral("Firestore reachability probe: ") + QString::fromLatin1(c.code)));
    }
}

TEST_F(ConnectivityServiceTest, TheProbeStopsAtTheFirstAnswerAndEnablesTheNetworkBeforeEachAttempt)
{
    cloudOn();
    // One planted fault makes the attempt at 0 ms fail and the one at 500 ms succeed, so the third
    // is not used.
    failProbes(QStringLiteral("unavailable"), 1);
    TimedTask<bool> probing(FirebaseReachabilityService::isReachable());
    clock->advance(500ms);
    ASSERT_TRUE(probing.finished());
    EXPECT_TRUE(*probing.outcome->value);
    EXPECT_EQ(probeGapsMs(), (std::vector<qint64>{0, 500}));
    // Two attempts, two enablings: the network is enabled again for the retry, not just once per
    // call.
    EXPECT_EQ(recording->enablings, 2);
    EXPECT_EQ(recording->otherRequests, 0);

    // Enabling that fails is logged and changes nothing.
    recording->enableFails = true;
    DebugLogCapture log;
    EXPECT_TRUE(run(FirebaseReachabilityService::isReachable()));
    ASSERT_FALSE(log.lines().isEmpty());
    EXPECT_TRUE(log.lines().first().startsWith(QStringLiteral("Firestore enableNetwork failed: "))) << log.lines().first().toStdString();
}

TEST_F(ConnectivityServiceTest, AttemptCountsDecideHowOftenTheServerIsAsked)
{
    cloudOn();
    const struct {
        std::optional<int> attempts;
        size_t probes;
        // With n attempts there are n - 1 pauses of 500 ms: three attempts fail at 1000 ms, two at
        // 500 ms, one at 0 ms. Zero or a negative count sends no probe and fails at once, and
        // nullopt means the default of three.
        qint64 failedAfterMs;
    } cases[] = {
        {std::nullopt, 3, 1000},
        {1, 1, 0},
        {2, 2, 500},
        {0, 0, 0},
        {-1, 0, 0},
    };
    for (const auto &c : cases) {
        // The 99 just labels the nullopt row in the trace and is not passed to the check.
        SCOPED_TRACE(c.attempts.value_or(99));
        recording->probeTimes.clear();
        backend->faults().clear();
        // Five faults are more than any row uses, so no probe can succeed because the faults ran
        // out.
        failProbes(QStringLiteral("unavailable"), 5);
        start = clock->nowMicrosecondsSinceEpoch();
        TimedTask<ConnectivityCheckResult> checking(ConnectivityService::check(true, c.attempts));
        clock->advance(2000ms);
        ASSERT_TRUE(checking.finished());
        EXPECT_EQ(*checking.outcome->value, ConnectivityCheckResult::probeFailed());
        EXPECT_EQ(recording->probeTimes.size(), c.probes);
        EXPECT_EQ(checking.finishedAfterMs(start), c.failedAfterMs);
    }
}

TEST_F(ConnectivityServiceTest, AProbeWithoutAnswerTimesOutAfterSixSeconds)
{
    cloudOn();
    // An answer after 7 s is past the 6 s limit, and the delay covers all three attempts.
    backend->faults().delayNext(QStringLiteral("companies"), 7s, 3);
    DebugLogCapture log;
    TimedTask<ConnectivityCheckResult> checking(ConnectivityService::check());
    // Three probes of 6 s, 500 ms apart.
    clock->advance(18999ms);
    // The whole check takes 3 * 6000 + 2 * 500 = 19000 ms, so it is still open 1 ms before that.
    EXPECT_FALSE(checking.finished());
    clock->advance(1ms);
    ASSERT_TRUE(checking.finished());
    EXPECT_EQ(*checking.outcome->value, ConnectivityCheckResult::probeFailed());
    EXPECT_EQ(log.lines().count(QStringLiteral("Firestore reachability probe timed out.")), 3);
    // The third probe starts at 13 s and its answer is due at 20 s, one second after the check
    // ended, so this advance lets it arrive.
    clock->advance(10s); // the late answers change nothing
}

TEST_F(ConnectivityServiceTest, WithoutTheCloudTheHostLookupDecides)
{
    DeploymentSettings settings;
    settings.reachabilityHost = QStringLiteral("reach.example");
    DeploymentSettings::setInstanceForTests(&settings);
    const struct {
        const char *name;
        bool cloud;
        // The probe is used when the cloud is on and this is true. If either is missing the lookup
        // decides, as the last row shows with the cloud on.
        bool requireFirebase;
        bool lookupFails;
        std::chrono::milliseconds lookupDelay;
        QStringList addresses;
        ConnectivityCheckResult expected;
        qint64 afterMs;
    } cases[] = {
        {"cloud off, resolves", false, true, false, 0ms, {"93.184.216.34"}, ConnectivityCheckResult::passed(), 0},
        {"cloud off, resolver says no", false, true, true, 0ms, {}, ConnectivityCheckResult::lookupFailed(), 0},
        {"cloud off, no addresses", false, true, false, 0ms, {}, ConnectivityCheckResult::lookupFailed(), 0},
        {"cloud off, empty first address", false, true, false, 0ms, {"", "10.0.0.1"}, ConnectivityCheckResult::lookupFailed(), 0},
        {"cloud off, lookup hangs", false, true, false, 30s, {"10.0.0.1"}, ConnectivityCheckResult::lookupFailed(), 5000},
        {"cloud off, answer in 4.9 s", false, true, false, 4900ms, {"10.0.0.1"}, ConnectivityCheckResult::passed(), 4900},
        {"cloud on, probe not asked", true, false, true, 0ms, {}, ConnectivityCheckResult::lookupFailed(), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Bootstrap state outlives a row, so it is reset before the rows that need the cloud turn
        // it on.
        FirebaseBootstrap::resetForTests();
        if (c.cloud)
            cloudOn();
        lookup().fails = c.lookupFails;
        lookup().delay = c.lookupDelay;
        lookup().addresses = c.addresses;
        // Counted per row, because the hanging lookup's abort would otherwise show up in the rows
        // after it.
        lookup().aborts = 0;
        recording->probeTimes.clear();
        start = clock->nowMicrosecondsSinceEpoch();
        TimedTask<ConnectivityCheckResult> checking(ConnectivityService::check(c.requireFirebase));
        // Six seconds go past the 5 s lookup limit, so the lookup that needs 30 s has ended as
        // failed at 5000 ms, while the one answering at 4900 ms passes.
        clock->advance(6s);
        ASSERT_TRUE(checking.finished());
        EXPECT_EQ(*checking.outcome->value, c.expected);
        EXPECT_EQ(checking.finishedAfterMs(start), c.afterMs);
        EXPECT_EQ(lookup().names.last(), "reach.example");
        EXPECT_EQ(lookup().aborts, c.lookupDelay > 5s ? 1 : 0) << "a lookup past its limit is given up";
        EXPECT_TRUE(recording->probeTimes.empty());
    }
    // Only the resolver's no is an answer; a fault of the program reaches the caller.
    lookup().delay = 0ms;
    // A failing lookup becomes lookupFailed, but a logic_error is not turned into a result, so
    // programming faults are not mistaken for being offline.
    lookup().breaks = true;
    EXPECT_THROW(run(ConnectivityService::check(false)), std::logic_error);
    // The settings object is a local whose address was handed over, so it is withdrawn before the
    // object goes out of scope.
    DeploymentSettings::setInstanceForTests(nullptr);
}

TEST_F(ConnectivityServiceTest, TheSystemResolverFindsLocalhostAndRefusesAnEmptyName)
{
    // Qt's resolver replaces the scripted lookup, so this test checks the answers and not their
    // timing.
    HostLookup::setInstance(std::make_shared<QtHostLookup>());
    const struct {
        const char *host;
        bool reachable;
    } cases[] = {
        {"localhost", true},
        {"", false}, // a setting left empty: the resolver's refusal, not a failure of the check
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.host);
        DeploymentSettings settings;
        settings.reachabilityHost = QString::fromLatin1(c.host);
        DeploymentSettings::setInstanceForTests(&settings);
        EXPECT_EQ(run(ConnectivityService::hasInternetReachability()), c.reachable);
        DeploymentSettings::setInstanceForTests(nullptr);
    }
}

TEST_F(ConnectivityServiceTest, WaitingForTheNetworkEndsAtTheEventThatBringsOne)
{
    const struct {
        const char *name;
        std::vector<std::pair<std::chrono::milliseconds, QStringList>> events;
        bool network;
        qint64 afterMs;
    } cases[] = {
        {"network at 3 s", {{3s, {"wifi"}}}, true, 3000},
        {"a none event does not end the wait", {{2s, {"none"}}, {5s, {"ethernet"}}}, true, 5000},
        {"a list with none does not either", {{1s, {"wifi", "none"}}, {6s, {"wifi"}}}, true, 6000},
        {"never", {}, false, 8000},
        {"too late", {{9s, {"wifi"}}}, false, 8000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row begins without a network, so the wait cannot end at once and has to depend on
        // the events.
        device().report({"none"});
        start = clock->nowMicrosecondsSinceEpoch();
        std::vector<TimerHandle> events;
        for (const auto &[at, kinds] : c.events) {
            // The named copy lets the lambda keep the kinds by value; structured bindings can be
            // captured only since C++20.
            const QStringList eventKinds = kinds;
            events.push_back(clock->singleShot(at, [this, eventKinds] { device().report(eventKinds); }));
        }
        TimedTask<bool> waiting(ConnectivityService::waitForDeviceNetworkReady());
        // Ten seconds cover both the 8 s limit and the event at 9 s, so the late event fires in
        // its own row and not in the next.
        clock->advance(10s);
        ASSERT_TRUE(waiting.finished());
        EXPECT_EQ(*waiting.outcome->value, c.network);
        EXPECT_EQ(waiting.finishedAfterMs(start), c.afterMs);
    }
    device().report({"mobile"});
    start = clock->nowMicrosecondsSinceEpoch();
    TimedTask<bool> present(ConnectivityService::waitForDeviceNetworkReady());
    // The clock has not moved, so a network that is already there ends the wait without any event.
    ASSERT_TRUE(present.finished());
    EXPECT_TRUE(*present.outcome->value);
}

TEST_F(ConnectivityServiceTest, TheStartupCheckTriesThreeTimesWithPauses)
{
    const struct {
        const char *name;
        QStringList kinds;
        // One check uses up three faults. Nine therefore fail all three passes, while three fail
        // the first pass and let the second succeed at 350 + 1000 + 1000 = 2350 ms.
        int failingProbes;
        ConnectivityCheckResult expected;
        qint64 afterMs;
    } cases[] = {
        // 350 ms, three waits of 8 s, two pauses of 1 s.
        {"no network at all", {"none"}, 0, ConnectivityCheckResult::noNetwork(), 350 + 3 * 8000 + 2 * 1000},
        // 350 ms, three checks of three probes 500 ms apart, two pauses.
        {"server never answers", {"wifi"}, 9, ConnectivityCheckResult::probeFailed(), 350 + 3 * 1000 + 2 * 1000},
        {"server answers in the second pass", {"wifi"}, 3, ConnectivityCheckResult::passed(), 350 + 1000 + 1000},
        {"all well", {"wifi"}, 0, ConnectivityCheckResult::passed(), 350},
    };
    cloudOn();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        device().report(c.kinds);
        backend->faults().clear();
        if (c.failingProbes > 0)
            failProbes(QStringLiteral("unavailable"), c.failingProbes);
        start = clock->nowMicrosecondsSinceEpoch();
        TimedTask<ConnectivityCheckResult> checking(ConnectivityService::checkForStartup());
        // Stopping 1 ms short and then adding it pins the end to the exact millisecond; for no
        // network that is 26350 ms.
        clock->advance(std::chrono::milliseconds(c.afterMs - 1));
        EXPECT_FALSE(checking.finished());
        clock->advance(1ms);
        ASSERT_TRUE(checking.finished());
        EXPECT_EQ(*checking.outcome->value, c.expected);
    }
}

TEST_F(ConnectivityServiceTest, TheExchangeRateTestNeverAsksTheCloud)
{
    // The cloud is on so that a probe would be possible, which gives the zero probe and enabling
    // counts at the end their meaning.
    cloudOn();
    EXPECT_TRUE(run(ConnectivityService::canFetchExchangeRates()));
    EXPECT_TRUE(run(NetworkService::isConnected()));
    // One lookup for each of the two calls.
    EXPECT_EQ(lookup().lookups, 2);

    lookup().fails = true;
    EXPECT_FALSE(run(NetworkService::isConnected()));

    device().report({"none"});
    lookup().fails = false;
    EXPECT_FALSE(run(ConnectivityService::canFetchExchangeRates()));
    // The failed lookup above was the third. The call without a device network returns before a
    // fourth.
    EXPECT_EQ(lookup().lookups, 3) << "no network: no lookup";
    EXPECT_TRUE(recording->probeTimes.empty());
    EXPECT_EQ(recording->enablings, 0);
}
