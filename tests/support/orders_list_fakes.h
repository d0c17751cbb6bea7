#pragma once

#include "features/auth/repositories/user_repository.h"
#include "support/stub_order_repository.h"

#include <QFuture>
#include <QPromise>
#include <QTimer>

#include <QCoroFuture>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace quorvalin::test {

// Holds awaiting reads until opened; open by default.
class OrdersListGate {
public:
    void close()
    {
        if (!m_promise) {
            m_promise = std::make_shared<QPromise<void>>();
            m_promise->start();
        }
    }
    void open()
    {
        if (auto promise = std::exchange(m_promise, nullptr))
            promise->finish();
    }
    QCoro::Task<void> pass()
    {
        if (!m_promise)
            co_return;
        QFuture<void> opened = m_promise->future();
        co_await opened;
    }

private:
    std::shared_ptr<QPromise<void>> m_promise;
};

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
    std::optional<AppUser> lastWatchUser;

    int activeWatches() const
    {
        return int(std::count_if(m_watches.begin(), m_watches.end(), [](const auto &watch) { return bool(watch->onOrders); }));
    }
    void deliver(const std::vector<Order> &list)
    {
        for (const auto &watch : std::vector(m_watches)) {
            if (watch->onOrders)
                watch->onOrders(list);
        }
    }
    void fail(std::exception_ptr failure)
    {
        for (const auto &watch : std::vector(m_watches)) {
            if (watch->onError)
                watch->onError(failure);
        }
    }

    CloudListenerRegistration watchOrders(std::optional<AppUser> user, OrdersWatcher onOrders, WatchErrorHandler onError) override
    {
        if (startFailure)
            std::rethrow_exception(startFailure);
        ++watchesStarted;
        lastWatchUser = user;
        auto watch = std::make_shared<Watch>(Watch{std::move(onOrders), std::move(onError)});
        m_watches.push_back(watch);
        if (deliverOnStart) {
            QTimer::singleShot(0, [watch, list = orders] {
                if (watch->onOrders)
                    watch->onOrders(list);
            });
        }
        return CloudListenerRegistration([watch] {
            watch->onOrders = nullptr;
            watch->onError = nullptr;
        });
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
    struct Watch {
        OrdersWatcher onOrders;
        WatchErrorHandler onError;
    };
    std::vector<std::shared_ptr<Watch>> m_watches;
};

// Revision badge sets the test sets and delivers.
class OrdersListFakeRevisions : public StubOrderRevisionRepository {
public:
    OrderRevisionBadgeSets sets;
    std::exception_ptr readFailure;
    int watchesStarted = 0;
    int reads = 0;

    void deliver(const OrderRevisionBadgeSets &delivered)
    {
        for (const auto &watch : std::vector(m_watches)) {
            if (*watch)
                (*watch)(delivered);
        }
    }

    CloudListenerRegistration watchRevisionBadgeSets(BadgeSetsWatcher onSets, WatchErrorHandler) override
    {
        ++watchesStarted;
        auto watch = std::make_shared<BadgeSetsWatcher>(std::move(onSets));
        m_watches.push_back(watch);
        QTimer::singleShot(0, [watch, delivered = sets] {
            if (*watch)
                (*watch)(delivered);
        });
        return CloudListenerRegistration([watch] { *watch = nullptr; });
    }
    QCoro::Task<OrderRevisionBadgeSets> getRevisionBadgeSets() override
    {
        ++reads;
        if (readFailure)
            std::rethrow_exception(readFailure);
        const OrderRevisionBadgeSets read = sets;
        co_return read;
    }

private:
    std::vector<std::shared_ptr<BadgeSetsWatcher>> m_watches;
};

// The company's users: a watch delivers them on the next event-loop turn.
class OrdersListFakeUsers : public UserRepository {
public:
    std::vector<AppUser> users;
    int watchesStarted = 0;

    QCoro::Task<std::vector<AppUser>> getUsers() override
    {
        const std::vector<AppUser> listed = users;
        co_return listed;
    }
    CloudListenerRegistration watchUsers(UsersWatcher onUsers, WatchErrorHandler) override
    {
        ++watchesStarted;
        auto watch = std::make_shared<UsersWatcher>(std::move(onUsers));
        QTimer::singleShot(0, [watch, list = users] {
            if (*watch)
                (*watch)(list);
        });
        return CloudListenerRegistration([watch] { *watch = nullptr; });
    }
    QCoro::Task<void> addUser(AppUser) override { co_return; }
    QCoro::Task<void> updateUser(AppUser) override { co_return; }
};

} // namespace quorvalin::test
