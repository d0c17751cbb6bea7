#pragma once

#include "core/utils/detached_task.h"
#include "features/orders/controllers/create_order_controller.h"
#include "features/orders/pages/create_order/create_order_page_route.h"
#include "support/create_order_fakes.h"
#include "support/offer_record_samples.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace quorvalin::test {

// The create order page over fakes: both stores in memory, a member who may create orders.
// QML: reset(), then push the page with offer({ quantity, contactName, contactPhone }).
class CreateOrderPageTestDriver : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE void reset()
    {
        CreateOrderController::instance().setSubmitting(false);
        m_fakes.reset();
        m_fakes = std::make_unique<CreateOrderFakesInstalled>();
        m_fakes->collaborators->user =
            AppUser(QStringLiteral("maker-1"), QStringLiteral("Mert"), QStringLiteral("mert@firma.test")).copyWith({.createOrders = true});
    }

    // Offer T-9 of the samples with the given quantity and contact fields.
    Q_INVOKABLE QVariant offer(const QVariantMap &changes) const
    {
        Offer::Fields fields = sampleOffer(QStringLiteral("T-9")).fields();
        fields.quantity = changes.value(QStringLiteral("quantity"), 1).toLongLong();
        fields.contactName = changes.value(QStringLiteral("contactName"), fields.contactName).toString();
        fields.contactPhone = changes.value(QStringLiteral("contactPhone"), QStringLiteral("+905320000000")).toString();
        return QVariant::fromValue(Offer(std::move(fields)));
    }

    // An order of offer T-9 already stored on the unit.
    Q_INVOKABLE void storeOrder(int unit, bool cancelled)
    {
        Order::Fields fields;
        fields.id = QStringLiteral("stored-%1").arg(unit);
        fields.sourceOfferId = QStringLiteral("T-9");
        fields.sourceOfferUnitIndex = unit;
        fields.status = cancelled ? OrderStatus::cancelled : OrderStatus::pendingApproval;
        m_fakes->collaborators->orders.stored.push_back(Order(std::move(fields)));
    }
    Q_INVOKABLE void holdLookup() { m_fakes->collaborators->lookupGate.arm(); }
    Q_INVOKABLE void releaseLookup() { m_fakes->collaborators->lookupGate.open(); }
    Q_INVOKABLE void holdCreation() { m_fakes->collaborators->orders.gate.arm(); }
    Q_INVOKABLE void releaseCreation() { m_fakes->collaborators->orders.gate.open(); }
    Q_INVOKABLE void failCreation(bool fail) { m_fakes->collaborators->orders.failCreation = fail; }
    Q_INVOKABLE int creations() const { return m_fakes->collaborators->orders.creations; }
    Q_INVOKABLE QStringList journal() const { return m_fakes->collaborators->journal; }
    Q_INVOKABLE bool isSubmitting() const { return CreateOrderController::instance().isSubmitting(); }

    Q_INVOKABLE QString sourceOfferNumberOf(const QVariant &order) const { return heldOrder(order).sourceOfferNumber(); }
    Q_INVOKABLE QString priorityOf(const QVariant &order) const
    {
        return OrderPriorityStorage::storageValue(heldOrder(order).priority());
    }
    Q_INVOKABLE QString notesOf(const QVariant &order) const { return heldOrder(order).specialNotes(); }

    // Opens the page through its route over the context's navigator; routeDone() turns true
    // when the route answers.
    Q_INVOKABLE void pushThroughRoute(QQuickItem *context, const QVariantMap &changes)
    {
        m_routeDone = false;
        m_routeResult.reset();
        DetachedTask::start(runRoute(QPointer<CreateOrderPageTestDriver>(this), context, offer(changes).value<Offer>()));
    }
    Q_INVOKABLE bool routeDone() const { return m_routeDone; }
    Q_INVOKABLE QString routeResultNumber() const { return m_routeResult ? m_routeResult->sourceOfferNumber() : QString(); }

private:
    // Order has no default value, which QVariant::value needs.
    static Order heldOrder(const QVariant &order)
    {
        if (order.metaType() == QMetaType::fromType<Order>())
            return *static_cast<const Order *>(order.constData());
        return Order(Order::Fields{});
    }

    static QCoro::Task<void> runRoute(QPointer<CreateOrderPageTestDriver> self, QQuickItem *context, Offer offer)
    {
        auto opening = CreateOrderPageRoute::open(context, std::move(offer));
        const std::optional<Order> created = co_await opening;
        if (!self)
            co_return;
        self->m_routeResult = created;
        self->m_routeDone = true;
    }

    std::unique_ptr<CreateOrderFakesInstalled> m_fakes;
    bool m_routeDone = false;
    std::optional<Order> m_routeResult;
};

} // namespace quorvalin::test
