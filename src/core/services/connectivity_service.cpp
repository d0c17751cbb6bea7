/*
 * Answers whether the application can work online, starting with the device network and going on
 * to either the cloud probe or a host lookup. check() does one such pass; checkForStartup()
 * repeats it after waiting for a network and stops early on a final answer. The waiting rests on
 * NetworkArrivalWait, a shared record that a monitor signal and a timer both try to settle and
 * that the suspended coroutine reads. The record has no lock, so signal and timer must arrive on
 * the coroutine's thread.
 */
#include "core/services/connectivity_service.h"

#include "core/app/deployment_settings.h"
#include "core/firebase/firebase_bootstrap.h"
#include "core/services/firebase_reachability_service.h"
#include "platform/clock/clock.h"
#include "platform/clock/time_limit.h"
#include "platform/errors/attempt.h"
#include "platform/network/device_network_monitor.h"
#include "platform/network/host_lookup.h"

#include <QHostAddress>
#include <QMetaObject>

#include <coroutine>
#include <memory>
#include <utility>

namespace quorvalin::ConnectivityService {

namespace {

bool deviceHasNetwork()
{
    return DeviceNetworkMonitor::hasNetwork(DeviceNetworkMonitor::instance().connectionKinds());
}

// One wait for a connectivity change that brings a network, ended by the first such change or
// by the time limit, whichever comes first.
struct NetworkArrivalWait {
    bool settled = false;
    bool arrived = false;
    std::coroutine_handle<> waiter;

    void settle(bool withNetwork)
    {
        // Signal and timer can both call this; the first one wins, so the coroutine is resumed at
        // most once.
        if (settled)
            return;
        settled = true;
        arrived = withNetwork;
        // The handle is cleared before resuming because the coroutine may run to its end inside
        // this call. With no waiter yet, the settled flag makes await_ready() skip the suspension.
        if (waiter)
            std::exchange(waiter, nullptr).resume();
    }
};

struct NetworkArrivalAwaiter {
    std::shared_ptr<NetworkArrivalWait> wait;
    // A waiting coroutine that is destroyed must not be resumed later.
    ~NetworkArrivalAwaiter()
    {
        if (!wait->settled)
            wait->waiter = nullptr;
    }
    bool await_ready() const noexcept { return wait->settled; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { wait->waiter = handle; }
    bool await_resume() const noexcept { return wait->arrived; }
};

QCoro::Task<bool> networkArrivesWithin(std::chrono::microseconds left)
{
    // Both lambdas share ownership of the record, so a late signal or timer call finds it alive
    // even after the coroutine frame is gone.
    auto wait = std::make_shared<NetworkArrivalWait>();
    const QMetaObject::Connection connection =
        QObject::connect(&DeviceNetworkMonitor::instance(), &DeviceNetworkMonitor::connectionKindsChanged, [wait](const QStringList &kinds) {
            if (DeviceNetworkMonitor::hasNetwork(kinds))
                wait->settle(true);
        });
    // Rounded up, so that the wait never ends before the deadline.
    const auto limit = std::chrono::ceil<std::chrono::milliseconds>(left);
    // For example, 1500 microseconds left become a 2 ms timer.
    TimerHandle timer = Clock::instance().singleShot(limit, [wait] { wait->settle(false); });
    NetworkArrivalAwaiter arrival{wait};
    const bool arrived = co_await arrival;
    // Both sources are released whichever one settled the wait; otherwise each wait would leave
    // another connection on the monitor.
    QObject::disconnect(connection);
    timer.cancel();
    co_return arrived;
}

QCoro::Task<bool> addressesResolve(HostLookup::Pending pending)
{
    // The time limit sits inside attempt(), which keeps three outcomes apart: a failure, an empty
    // optional when time ran out, and the address list.
    auto limited = attempt(withTimeLimit(std::move(pending.addresses), kLookupTimeLimit));
    const Attempt<std::optional<QStringList>> outcome = co_await limited;
    if (outcome.failure) {
        try {
            // Rethrown to select by type: a HostLookupException becomes false, anything else
            // leaves this coroutine. Past this block the outcome therefore holds a value.
            std::rethrow_exception(outcome.failure);
        } catch (const HostLookupException &) {
            // The resolver said no: no internet as far as this check can tell.
            co_return false;
        }
    }
    if (!outcome.value->has_value()) {
        if (pending.abort)
            pending.abort();
        co_return false;
    }
    const QStringList &addresses = **outcome.value;
    // An empty list or a first entry that does not parse as an IP address counts as unresolved;
    // later entries are not examined.
    co_return !addresses.isEmpty() && !QHostAddress(addresses.first()).isNull();
}

} // namespace

QCoro::Task<bool> hasInternetReachability()
{
    HostLookup::Pending pending = HostLookup::instance().start(DeploymentSettings::instance().reachabilityHost);
    auto resolving = addressesResolve(std::move(pending));
    co_return co_await resolving;
}

QCoro::Task<ConnectivityCheckResult> check(bool requireFirebase, std::optional<int> firebaseProbeMaxAttempts)
{
    if (!deviceHasNetwork())
        co_return ConnectivityCheckResult::noNetwork();
    // With the cloud off, a caller that requires Firebase is answered by the host lookup instead,
    // because isReachable() would return true without probing anything.
    if (requireFirebase && FirebaseBootstrap::isCloudAvailable()) {
        auto probing = FirebaseReachabilityService::isReachable(firebaseProbeMaxAttempts.value_or(FirebaseReachabilityService::kDefaultMaxAttempts));
        if (!co_await probing)
            co_return ConnectivityCheckResult::probeFailed();
    } else {
        auto resolving = hasInternetReachability();
        if (!co_await resolving)
            co_return ConnectivityCheckResult::lookupFailed();
    }
    co_return ConnectivityCheckResult::passed();
}

QCoro::Task<bool> waitForDeviceNetworkReady()
{
    Clock &clock = Clock::instance();
    // The clock counts in microseconds, so the 8000 ms wait adds 8,000,000 to the present time.
    // The deadline is fixed once, and each round waits only for what is left of it.
    const qint64 deadline = clock.nowMicrosecondsSinceEpoch() + std::chrono::microseconds(kDeviceNetworkWait).count();
    while (clock.nowMicrosecondsSinceEpoch() < deadline) {
        if (deviceHasNetwork())
            co_return true;
        // The clock is read again after the loop test, so the rest can already be zero or
        // negative; that ends the loop instead of starting a timer.
        const std::chrono::microseconds left{deadline - clock.nowMicrosecondsSinceEpoch()};
        if (left < std::chrono::microseconds(1))
            break;
        auto waiting = networkArrivesWithin(left);
        if (co_await waiting)
            co_return true;
    }
    // A last look catches a network that is there by the deadline without a signal having reported
    // it.
    co_return deviceHasNetwork();
}

QCoro::Task<ConnectivityCheckResult> checkForStartup()
{
    auto settling = Clock::instance().sleep(kStartupDelay);
    co_await settling;
    ConnectivityCheckResult last = ConnectivityCheckResult::noNetwork();
    // With no network at all the answer takes about 26.35 s: the 350 ms delay, three waits of 8 s
    // and two pauses of 1 s.
    for (int pass = 1; pass <= kStartupPasses; ++pass) {
        auto waiting = waitForDeviceNetworkReady();
        if (co_await waiting) {
            auto checking = check(true, FirebaseReachabilityService::kDefaultMaxAttempts);
            last = co_await checking;
            // Success and lasting failures end the passes at once; only a transient failure is
            // worth another one.
            if (last.isOnline() || !last.isTransientStartupFailure())
                co_return last;
        } else {
            last = ConnectivityCheckResult::noNetwork();
        }
        if (pass < kStartupPasses) {
            auto pausing = Clock::instance().sleep(kStartupPassPause);
            co_await pausing;
        }
    }
    co_return last;
}

QCoro::Task<bool> canFetchExchangeRates()
{
    auto checking = check(false);
    const ConnectivityCheckResult result = co_await checking;
    co_return result.hasInternet();
}

} // namespace quorvalin::ConnectivityService
