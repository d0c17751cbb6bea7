#pragma once

#include "core/services/firebase_reachability_service.h"
#include "platform/clock/clock.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/network/device_network_monitor.h"
#include "platform/network/host_lookup.h"

#include <QHash>
#include <QStringList>

#include <chrono>
#include <coroutine>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace quorvalin::test {

// The device's network as a test sets it: report() changes the kinds and tells the listeners.
class FakeDeviceNetworkMonitor final : public DeviceNetworkMonitor {
public:
    explicit FakeDeviceNetworkMonitor(QStringList kinds = {QStringLiteral("wifi")}) : m_kinds(std::move(kinds)) {}

    QStringList connectionKinds() const override
    {
        ++reads;
        return m_kinds;
    }
    void report(const QStringList &kinds)
    {
        m_kinds = kinds;
        Q_EMIT connectionKindsChanged(kinds);
    }

    mutable int reads = 0;

private:
    QStringList m_kinds;
};

// Host lookups as a test sets them: every name answers `addresses` after `delay` on Clock, or
// fails with HostLookupException when `fails`; a delay that outlives the caller's limit is a
// lookup that hangs. Counts lookups and aborts.
class FakeHostLookup final : public HostLookup {
public:
    QStringList addresses{QStringLiteral("127.0.0.1")};
    bool fails = false;
    // A fault of the program rather than the resolver's no.
    bool breaks = false;
    std::chrono::milliseconds delay{0};
    int lookups = 0;
    int aborts = 0;
    QStringList names;

    Pending start(const QString &hostName) override
    {
        ++lookups;
        names.append(hostName);
        auto call = std::make_shared<Call>();
        call->fails = fails;
        call->breaks = breaks;
        call->addresses = addresses;
        if (delay.count() > 0)
            call->timer = Clock::instance().singleShot(delay, [call] { call->settle(); });
        else
            call->settled = true;
        return Pending{answer(call), [this, call] {
                           ++aborts;
                           call->aborted = true;
                           call->timer.cancel();
                           call->settle();
                       }};
    }

private:
    struct Call {
        bool fails = false;
        bool breaks = false;
        bool aborted = false;
        bool settled = false;
        QStringList addresses;
        TimerHandle timer;
        std::coroutine_handle<> waiter;
        void settle()
        {
            if (settled)
                return;
            settled = true;
            if (waiter)
                std::exchange(waiter, nullptr).resume();
        }
    };
    struct CallAwaiter {
        std::shared_ptr<Call> call;
        bool await_ready() const noexcept { return call->settled; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { call->waiter = handle; }
        void await_resume() const noexcept {}
    };
    static QCoro::Task<QStringList> answer(std::shared_ptr<Call> call)
    {
        CallAwaiter settled{call};
        co_await settled;
        if (call->aborted)
            throw HostLookupException(QStringLiteral("lookup aborted"));
        if (call->breaks)
            throw std::logic_error("resolver state broken");
        if (call->fails)
            throw HostLookupException(QStringLiteral("Host not found"));
        co_return call->addresses;
    }
};

// A cloud server that answers the reachability probe and nothing else: the probe target of
// tests that switch the cloud flag on without a database of their own.
class ReachableCloudStandIn final : public CloudDatabase {
public:
    QCoro::Task<CloudDocumentSnapshot> get(QString, CloudSource) override { throw CloudException::unavailable(); }
    QCoro::Task<CloudQuerySnapshot> query(CloudQuery, CloudSource) override { throw CloudException::unavailable(); }
    QCoro::Task<void> commit(CloudWriteBatch) override { throw CloudException::unavailable(); }
    QCoro::Task<void> runTransaction(TransactionBody) override { throw CloudException::unavailable(); }
    CloudListenerRegistration listen(const QString &, DocumentListener, ErrorListener) override { return {}; }
    CloudListenerRegistration listen(const CloudQuery &, QueryListener, ErrorListener) override { return {}; }
    QCoro::Task<void> probeReachability() override { co_return; }
    QCoro::Task<CloudMap> call(QString, CloudMap) override { throw CloudException::unavailable(); }
};

// Puts fakes in place of the device's network and the resolver for the life of the object, and
// the process-wide default fakes (a network, every name resolving) back afterwards.
struct FakeNetworkScope {
    std::shared_ptr<FakeDeviceNetworkMonitor> monitor = std::make_shared<FakeDeviceNetworkMonitor>();
    std::shared_ptr<FakeHostLookup> lookup = std::make_shared<FakeHostLookup>();

    FakeNetworkScope()
    {
        DeviceNetworkMonitor::setInstance(monitor);
        HostLookup::setInstance(lookup);
    }
    ~FakeNetworkScope() { installDefaultFakeNetwork(); }

    // A device on a network whose every host name resolves and whose cloud server answers:
    // what tests of other features need.
    static void installDefaultFakeNetwork()
    {
        DeviceNetworkMonitor::setInstance(std::make_shared<FakeDeviceNetworkMonitor>());
        HostLookup::setInstance(std::make_shared<FakeHostLookup>());
        auto cloud = std::make_shared<ReachableCloudStandIn>();
        FirebaseReachabilityService::setDatabaseSource([cloud] { return std::shared_ptr<CloudDatabase>(cloud); });
    }
};

} // namespace quorvalin::test
