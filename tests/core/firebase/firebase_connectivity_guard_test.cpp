/*
 * Checks the guard in front of cloud calls: it lets a call through while the last verification is
 * younger than 180 s, and otherwise runs a check, whose failure blocks the network controller and
 * throws. Most tests go through passes(), move the virtual clock and compare the number of probes,
 * which shows whether the server was asked. The verification time and the controller are
 * process-wide, so both are cleared around each test.
 */
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/hooks/auth_session_hooks.h"
#include "features/network/controllers/network_controller.h"
#include "support/connectivity_fixture.h"
#include "support/timed_task.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

// The guard with the cloud on and every check's probe counted.
class FirebaseConnectivityGuardTest : public ConnectivityFixture {
protected:
    void SetUp() override
    {
        ConnectivityFixture::SetUp();
        NetworkController::resetInstanceForTests();
        FirebaseConnectivityGuard::forgetVerifiedAccess();
        cloudOn();
    }
    void TearDown() override
    {
        FirebaseConnectivityGuard::forgetVerifiedAccess();
        NetworkController::resetInstanceForTests();
        ConnectivityFixture::TearDown();
    }

    // Whether the guard let the call through; its probes are counted in `recording`.
    bool passes()
    {
        // Only the guard's own exception counts as a block; any other one leaves this helper and
        // fails the test.
        try {
            run(FirebaseConnectivityGuard::requireAccess());
            return true;
        } catch (const FirebaseConnectivityBlockedException &) {
            return false;
        }
    }
    // A running total for the whole test, not the number for the last call.
    size_t probes() const { return recording->probeTimes.size(); }
};

} // namespace

TEST_F(FirebaseConnectivityGuardTest, APassedCheckIsTrustedForStrictlyLessThan180Seconds)
{
    EXPECT_FALSE(FirebaseConnectivityGuard::lastVerifiedAccessAt());
    ASSERT_TRUE(passes());
    EXPECT_EQ(probes(), 1u);
    EXPECT_EQ(FirebaseConnectivityGuard::lastVerifiedAccessAt(), clock->nowMicrosecondsSinceEpoch());

    // The steps add up: 100 s + 79.999 s = 179.999 s, and 1 ms more makes 180 s. Trust runs from
    // the last check, not from the last call: the third step checks again although a call passed
    // just 1 ms before.
    const struct {
        std::chrono::milliseconds after;
        size_t probes;
    } steps[] = {
        {100s, 1},      // within the 180 s: no check
        {79999ms, 1},   // 179.999 s after the check
        {1ms, 2},       // exactly 180 s: stale, checked again (and trusted from now on)
        {179s, 2},
        {2s, 3},        // 181 s
    };
    for (const auto &step : steps) {
        clock->advance(step.after);
        SCOPED_TRACE(elapsedMs());
        EXPECT_TRUE(passes());
        EXPECT_EQ(probes(), step.probes);
    }
    EXPECT_FALSE(NetworkController::instance().isBlocked());
}

TEST_F(FirebaseConnectivityGuardTest, AFailedCheckForgetsTheAccessBlocksAndChecksAgainNextTime)
{
    ASSERT_TRUE(passes());
    // Makes the first verification stale, so the next call has to check.
    clock->advance(181s);
    failProbes(QStringLiteral("unavailable"), 3);
    // Kept as a running task, so that the clock can be advanced while the check is still trying.
    // One second covers all three failed probes.
    TimedTask<void> guarding(FirebaseConnectivityGuard::requireAccess());
    clock->advance(1s);
    ASSERT_TRUE(guarding.finished());
    EXPECT_THROW(std::rethrow_exception(guarding.outcome->failure), FirebaseConnectivityBlockedException);
    EXPECT_FALSE(FirebaseConnectivityGuard::lastVerifiedAccessAt());
    NetworkController &controller = NetworkController::instance();
    EXPECT_TRUE(controller.isBlocked());
    EXPECT_FALSE(controller.isOnline());
    EXPECT_EQ(controller.failureReason(), ConnectivityFailureReason::FirebaseUnreachable);
    EXPECT_EQ(controller.titleKey(), "connectivity_database_unreachable_title");
    EXPECT_EQ(controller.messageKey(), "connectivity_database_unreachable_message");

    // At once, not 180 s later: the server answers again.
    EXPECT_TRUE(passes());
    // One probe for the first check, three for the failed one, and one for the check that passes
    // again.
    EXPECT_EQ(probes(), 1u + 3u + 1u);
    EXPECT_TRUE(FirebaseConnectivityGuard::lastVerifiedAccessAt());
}

TEST_F(FirebaseConnectivityGuardTest, NoDeviceNetworkBlocksWithoutAskingTheServer)
{
    device().report({"none"});
    EXPECT_FALSE(passes());
    EXPECT_EQ(probes(), 0u);
    EXPECT_EQ(NetworkController::instance().failureReason(), ConnectivityFailureReason::NoDeviceNetwork);
}

TEST_F(FirebaseConnectivityGuardTest, LocalOnlyModeNeverChecks)
{
    // Undoes the cloudOn() of SetUp().
    FirebaseBootstrap::resetForTests();
    device().report({"none"});
    EXPECT_TRUE(passes());
    EXPECT_TRUE(passes());
    EXPECT_EQ(probes(), 0u);
    // Not even the device's network state is read, so the reported "none" has no effect.
    EXPECT_EQ(device().reads, 0);
    EXPECT_FALSE(NetworkController::instance().isBlocked());
}

TEST_F(FirebaseConnectivityGuardTest, SignOutForgetsTheVerifiedAccess)
{
    // A local hooks object is enough here and leaves the process-wide one untouched.
    AuthSessionHooks hooks;
    FirebaseConnectivityGuard::registerSessionHooks(hooks);
    ASSERT_TRUE(hooks.forgetConnectivityVerification);
    ASSERT_TRUE(passes());
    run(hooks.forgetConnectivityVerification());
    EXPECT_FALSE(FirebaseConnectivityGuard::lastVerifiedAccessAt());
    // Far below 180 s, so the second probe can only come from the forgotten verification.
    clock->advance(1s);
    EXPECT_TRUE(passes());
    EXPECT_EQ(probes(), 2u) << "the next cloud call checks at once";

    // The splash's passed start-up check counts as a verification.
    FirebaseConnectivityGuard::forgetVerifiedAccess();
    FirebaseConnectivityGuard::cacheVerifiedAccess();
    EXPECT_TRUE(passes());
    // Still two: the cached access is trusted without a probe of its own.
    EXPECT_EQ(probes(), 2u);
}
