#pragma once

#include "support/live_list_fakes.h"
#include "support/stub_order_repository.h"

#include <exception>
#include <optional>
#include <vector>

namespace quorvalin::test {

using OrdersListGate = ReadGate;

// Orders whose watches the test drives: each watch delivers the held list on the next
// event-loop turn (unless deliverOnStart is off), then whatever deliver() or fail() sends.
class OrdersListFakeOrders : public StubOrderRepository {
public:
    std::vector<Order> orders;
    bool deliverOnStart = true;
    // Thrown by watchOrders itself.
    std::exception_ptr startFailure;
    std::exception_ptr readFailure;
    OrdersListGate readGate;
    int watchesStarted = 0;
    int reads = 0;
    // The scope of each watch started and of each read, in turn.
    std::vector<OrderRevisionReadScope> watchScopes;
    std::vector<OrderRevisionReadScope> readScopes;
    std::optional<AppUser> lastWatchUser;

    int activeWatches() const { return m_watches.active(); }
    void deliver(const std::vector<Order> &list) { m_watches.deliver(list); }
    void fail(std::exception_ptr failure) { m_watches.fail(failure); }

    CloudListenerRegistration watchOrders(std::optional<AppUser> user, OrdersWatcher onOrders, WatchErrorHandler onError) override
    {
        if (startFailure)
            std::rethrow_exception(startFailure);
        ++watchesStarted;
        lastWatchUser = user;
        return m_watches.start(std::move(onOrders), std::move(onError), deliverOnStart ? std::optional(orders) : std::nullopt);
    }
    QCoro::Task<std::vector<Order>> getOrders(std::optional<AppUser> viewer) override
    {
        ++reads;
        auto passing = readGate.pass();
        co_await passing;
        if (readFailure)
            std::rethrow_exception(readFailure);
        const std::vector<Order> listed = viewer ? orders : std::vector<Order>{};
        co_return listed;
    }

private:
    FakeWatches<std::vector<Order>> m_watches;
};

// Revision badge sets the test sets and delivers.
class OrdersListFakeRevisions : public StubOrderRevisionRepository {
public:
    OrderRevisionBadgeSets sets;
    std::exception_ptr readFailure;
    int watchesStarted = 0;
    int reads = 0;
    // The scope of each watch started and of each read, in turn.
    std::vector<OrderRevisionReadScope> watchScopes;
    std::vector<OrderRevisionReadScope> readScopes;

    void deliver(const OrderRevisionBadgeSets &delivered) { m_watches.deliver(delivered); }
    int activeWatches() const { return m_watches.active(); }

    CloudListenerRegistration watchRevisionBadgeSets(OrderRevisionReadScope scope, BadgeSetsWatcher onSets, WatchErrorHandler onError) override
    {
        ++watchesStarted;
        watchScopes.push_back(std::move(scope));
        return m_watches.start(std::move(onSets), std::move(onError), sets);
    }
    QCoro::Task<OrderRevisionBadgeSets> getRevisionBadgeSets(OrderRevisionReadScope scope) override
    {
        ++reads;
        readScopes.push_back(std::move(scope));
        if (readFailure)
            std::rethrow_exception(readFailure);
        const OrderRevisionBadgeSets read = sets;
        co_return read;
    }

private:
    FakeWatches<OrderRevisionBadgeSets> m_watches;
};

using OrdersListFakeUsers = FakeCompanyUsers;

} // namespace quorvalin::test
