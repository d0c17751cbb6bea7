#pragma once

#include "features/orders/services/create_order_collaborators.h"
#include "platform/errors/state_error.h"
#include "support/offer_repository_fakes.h"
#include "support/stub_order_repository.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace quorvalin::test {

// Holds a step open until the test lets it go.
class CreateOrderStepGate {
public:
    void arm()
    {
        m_promise = std::make_unique<QPromise<void>>();
        m_promise->start();
        m_future = m_promise->future();
    }
    void open()
    {
        if (m_promise) {
            m_promise->finish();
            m_promise.reset();
        }
    }
    bool armed() const { return m_promise != nullptr; }
    QFuture<void> future() const { return m_future; }

private:
    std::unique_ptr<QPromise<void>> m_promise;
    QFuture<void> m_future;
};

// An order store that keeps its orders in memory and creates an offer's orders as the cloud
// transaction does: the builder runs over the offer's orders as stored at that moment, and
// everything it returns is written, or nothing. `takenMeanwhile` is stored just before the
// builder runs (another device's orders that arrived after the page looked).
class OfferOrdersTransactionRepository : public StubOrderRepository {
public:
    explicit OfferOrdersTransactionRepository(QStringList *journal) : m_journal(journal) {}

    std::vector<Order> stored;
    std::vector<Order> takenMeanwhile;
    bool failCreation = false;
    int creations = 0;
    CreateOrderStepGate gate;

    std::vector<Order> ordersOfOffer(const QString &offerId) const
    {
        std::vector<Order> orders;
        for (const Order &order : stored) {
            if (order.sourceOfferId() == offerId || order.activeSourceOfferId() == offerId)
                orders.push_back(order);
        }
        return orders;
    }

    QCoro::Task<std::vector<Order>> createOrdersForOffer(QString offerId, OfferOrdersBuilder build) override
    {
        ++creations;
        if (gate.armed()) {
            QFuture<void> held = gate.future();
            co_await held;
        }
        if (failCreation)
            throw StateError(QStringLiteral("order store unavailable"));
        stored.insert(stored.end(), takenMeanwhile.begin(), takenMeanwhile.end());
        takenMeanwhile.clear();
        std::vector<Order> created = build(ordersOfOffer(offerId));
        for (const Order &order : created)
            m_journal->append(QStringLiteral("order ") + order.sourceOfferNumber());
        stored.insert(stored.end(), created.begin(), created.end());
        co_return created;
    }

private:
    QStringList *m_journal;
};

// An offer store that writes each save into the shared journal.
class CreateOrderOfferRepository : public InMemoryOfferRepository {
public:
    explicit CreateOrderOfferRepository(QStringList *journal) : m_journal(journal) {}

    bool failSaves = false;

    QCoro::Task<void> saveOffer(Offer offer) override
    {
        if (failSaves)
            throw StateError(QStringLiteral("offer store unavailable"));
        m_journal->append(QStringLiteral("offer ") + offer.id() + QStringLiteral(" ") + offer.contactName() +
                          QStringLiteral(" ") + offer.contactPhone());
        auto saving = InMemoryOfferRepository::saveOffer(std::move(offer));
        co_await saving;
    }

private:
    QStringList *m_journal;
};

// Everything order creation reaches, in memory: both stores, the signed-in user, the lookup of
// an offer's orders (from the order store, or failing), the orders list reload (journalled) and
// sequential order ids.
class FakeCreateOrderCollaborators : public CreateOrderCollaborators {
public:
    QStringList journal;
    OfferOrdersTransactionRepository orders{&journal};
    CreateOrderOfferRepository offers{&journal};
    std::optional<AppUser> user;
    bool failLookup = false;
    bool failReload = false;
    int nextId = 1;
    // Holds the lookup of an offer's orders open.
    CreateOrderStepGate lookupGate;

    OrderRepository *orderRepository() override { return &orders; }
    OfferRepository *offerRepository() override { return &offers; }
    std::optional<AppUser> currentUser() override { return user; }
    QCoro::Task<std::vector<Order>> loadOrdersForOffer(QString offerId) override
    {
        if (lookupGate.armed()) {
            QFuture<void> held = lookupGate.future();
            co_await held;
        }
        if (failLookup)
            throw StateError(QStringLiteral("lookup unavailable"));
        std::vector<Order> found = orders.ordersOfOffer(offerId);
        co_return found;
    }
    QCoro::Task<void> reloadOrdersList() override
    {
        journal.append(QStringLiteral("reload"));
        if (failReload)
            throw StateError(QStringLiteral("list unavailable"));
        co_return;
    }
    QString newOrderId() override { return QStringLiteral("order-%1").arg(nextId++); }
};

// Installs fresh fakes for the life of the object.
struct CreateOrderFakesInstalled {
    std::shared_ptr<FakeCreateOrderCollaborators> collaborators = std::make_shared<FakeCreateOrderCollaborators>();

    CreateOrderFakesInstalled() { CreateOrderCollaborators::setInstance(collaborators); }
    ~CreateOrderFakesInstalled() { CreateOrderCollaborators::setInstance(nullptr); }
    CreateOrderFakesInstalled(const CreateOrderFakesInstalled &) = delete;
    CreateOrderFakesInstalled &operator=(const CreateOrderFakesInstalled &) = delete;
};

} // namespace quorvalin::test
