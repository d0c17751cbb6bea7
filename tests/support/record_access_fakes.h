#pragma once

// Stand-ins for the member store and the offer, order and revision repositories behind the
// record access sheet, for its C++ and QML tests and the gallery. Every call suspends at least
// once, as cloud calls do, and waits while its gate is closed.

#include "support/stub_order_repository.h"
#include "features/auth/repositories/user_repository.h"
#include "features/offers/repositories/offer_repository.h"
#include "support/offer_repository_fakes.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/orders/repositories/order_revision_repository.h"
#include "features/orders/models/order.h"
#include "features/orders/repositories/order_repository.h"
#include "features/record_access/services/record_access_service.h"
#include "platform/cloud/cloud_exception.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QFuture>
#include <QPromise>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace quorvalin::test {

// Holds the calls that pass it while closed; open() lets them all go on.
class RecordAccessGate {
public:
    RecordAccessGate() = default;
    RecordAccessGate(const RecordAccessGate &) = delete;
    RecordAccessGate &operator=(const RecordAccessGate &) = delete;
    ~RecordAccessGate() { open(); }

    void close()
    {
        if (m_promise)
            return;
        m_promise = std::make_shared<QPromise<void>>();
        m_promise->start();
    }
    void open()
    {
        if (std::shared_ptr<QPromise<void>> promise = std::exchange(m_promise, nullptr))
            promise->finish();
    }
    bool isClosed() const { return m_promise != nullptr; }

    QCoro::Task<void> pass()
    {
        auto turning = QCoro::sleepFor(std::chrono::milliseconds(0));
        co_await turning;
        if (!m_promise)
            co_return;
        QFuture<void> opened = m_promise->future();
        co_await opened;
    }

private:
    std::shared_ptr<QPromise<void>> m_promise;
};

// The company's members; each getUsers() is counted.
class RecordAccessFakeMembers final : public UserRepository {
public:
    std::vector<AppUser> members;
    int loads = 0;
    bool failLoads = false;
    RecordAccessGate gate;

    QCoro::Task<std::vector<AppUser>> getUsers() override
    {
        ++loads;
        auto passing = gate.pass();
        co_await passing;
        if (failLoads)
            throw CloudException::unavailable();
        const std::vector<AppUser> listed = members;
        co_return listed;
    }
    CloudListenerRegistration watchUsers(UsersWatcher, WatchErrorHandler) override { return {}; }
    QCoro::Task<void> addUser(AppUser) override { co_return; }
    QCoro::Task<void> updateUser(AppUser) override { co_return; }
};

// Offers, orders and revisions in one place, with the service over them. Each grant-list write
// is logged as it lands ("offer A: u2,u3", "order o1: u2"); failWrites fails the next ones
// with "unavailable" and logs nothing.
class RecordAccessFakeRecords {
public:
    QStringList writes;
    bool failWrites = false;
    RecordAccessGate gate;

    class Offers final : public test::InMemoryOfferRepository {
    public:
        explicit Offers(RecordAccessFakeRecords &records) : m_records(records) {}
        QCoro::Task<void> updateVisibleToUserIds(QString offerId, QStringList ids) override
        {
            auto writing = m_records.write(QStringLiteral("offer ") + offerId, ids);
            co_await writing;
        }

    private:
        RecordAccessFakeRecords &m_records;
    };

    class Orders final : public StubOrderRepository {
    public:
        explicit Orders(RecordAccessFakeRecords &records) : m_records(records) {}
        QCoro::Task<std::optional<Order>> getOrderById(QString, std::optional<AppUser>) override
        {
            auto turning = QCoro::sleepFor(std::chrono::milliseconds(0));
            co_await turning;
            co_return std::nullopt;
        }
        QCoro::Task<void> updateVisibleToUserIds(QString orderId, QStringList ids) override
        {
            auto writing = m_records.write(QStringLiteral("order ") + orderId, ids);
            co_await writing;
        }

    private:
        RecordAccessFakeRecords &m_records;
    };

    class Revisions final : public StubOrderRevisionRepository {
    public:
        QCoro::Task<std::vector<OrderRevision>> getRevisionsByOrderId(QString) override
        {
            auto turning = QCoro::sleepFor(std::chrono::milliseconds(0));
            co_await turning;
            co_return std::vector<OrderRevision>{};
        }
    };

    Offers offers{*this};
    Orders orders{*this};
    Revisions revisions;
    RecordAccessService service{&offers, &orders, &revisions};

private:
    QCoro::Task<void> write(QString record, QStringList ids)
    {
        auto passing = gate.pass();
        co_await passing;
        if (failWrites)
            throw CloudException::unavailable();
        writes.append(record + QStringLiteral(": ") + ids.join(u','));
    }
};

} // namespace quorvalin::test
