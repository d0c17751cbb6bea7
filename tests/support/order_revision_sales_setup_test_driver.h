/*
 * Lets QML run the revision sales setup page with costs, offer numbering and group members under
 * the test's control. reset() registers a new FakeSalesSetupCollaborators as the shared instance,
 * and the driver keeps a pointer to that same object, so later setters change what the page gets.
 * Call reset() first, since it discards earlier settings. Sample values cross to QML as QVariants,
 * and a page opened through its route leaves its answer in the driver, where QML polls for it.
 */
#pragma once

#include "core/utils/detached_task.h"
#include "features/order_revisions/pages/sales_setup/order_revision_sales_setup_collaborators.h"
#include "features/order_revisions/pages/sales_setup/order_revision_sales_setup_page_route.h"
#include "platform/errors/state_error.h"
#include "support/create_order_fakes.h"
#include "support/offer_record_samples.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

namespace quorvalin::test {

// A fixed cost per order and a numbering that can be held, failed, and given the pending
// members of the group.
class FakeSalesSetupCollaborators : public OrderRevisionSalesSetupCollaborators {
public:
    double costPerOrder = 100;
    QString rootOfferNumber = QStringLiteral("T-90");
    std::vector<OrderRevision> members;
    bool failNumbering = false;
    // While armed, it suspends resolveRootOfferNumber until it is opened, which lets a test look
    // at the page as it waits for the number.
    CreateOrderStepGate gate;
    // Counts the calls to operationalCostInclVat, so a test can tell whether the cost was worked
    // out again.
    int costCalls = 0;

    double operationalCostInclVat(const Order &, const Offer &) override
    {
        ++costCalls;
        return costPerOrder;
    }
    QCoro::Task<QString> resolveRootOfferNumber(Offer) override
    {
        if (gate.armed()) {
            QFuture<void> held = gate.future();
            co_await held;
        }
        // Looked at after the gate, so a test can hold the numbering, choose failure and then
        // release it. The number below is also read at that point.
        if (failNumbering)
            throw StateError(QStringLiteral("offer store unavailable"));
        const QString number = rootOfferNumber;
        co_return number;
    }
    QCoro::Task<std::vector<OrderRevision>> pendingMembers(OrderRevision revision) override
    {
        // With no members set, the revision asked about is the whole group.
        std::vector<OrderRevision> found = members.empty() ? std::vector<OrderRevision>{revision} : members;
        co_return found;
    }
};

// The revision sales setup page over fakes. QML: reset(), then push the page with order(),
// offer({ currency, offerNumber }) and revision({ grouped, number }).
class OrderRevisionSalesSetupTestDriver : public QObject {
    Q_OBJECT

public:
    ~OrderRevisionSalesSetupTestDriver() override { OrderRevisionSalesSetupCollaborators::setInstance(nullptr); }

    Q_INVOKABLE void reset()
    {
        // A new object brings back the defaults at once: cost 100, root number "T-90", no members,
        // no failure, an unarmed gate and zero cost calls. The route's answer is not touched here;
        // pushThroughRoute() clears that.
        m_collaborators = std::make_shared<FakeSalesSetupCollaborators>();
        OrderRevisionSalesSetupCollaborators::setInstance(m_collaborators);
    }
    Q_INVOKABLE void holdNumbering() { m_collaborators->gate.arm(); }
    Q_INVOKABLE void releaseNumbering() { m_collaborators->gate.open(); }
    Q_INVOKABLE void failNumbering(bool fail) { m_collaborators->failNumbering = fail; }
    Q_INVOKABLE void setCostPerOrder(double cost) { m_collaborators->costPerOrder = cost; }
    Q_INVOKABLE int costCalls() const { return m_collaborators->costCalls; }
    // Pending members of the group numbered as given.
    Q_INVOKABLE void setMemberNumbers(const QVariantList &numbers)
    {
        // The list is replaced, not extended. Numbers 2 and 3 give "rev-2" and "rev-3", both for
        // order-1 and ungrouped; an empty list returns to the revision alone.
        m_collaborators->members.clear();
        for (const QVariant &number : numbers)
            m_collaborators->members.push_back(revisionValue(QVariantMap{{QStringLiteral("number"), number}}));
    }

    Q_INVOKABLE QVariant order() const
    {
        Order::Fields fields;
        fields.id = QStringLiteral("order-1");
        fields.sourceOfferId = QStringLiteral("T-100");
        fields.sourceOfferNumber = QStringLiteral("T-100");
        fields.aFull = 4;
        fields.bFull = 3;
        fields.hFull = 2;
        // Volumes of order and revision keep the same ratio to their modules, 1.1 each: 4 × 3 × 2
        // = 24 gives 26.4 here, and 4.5 × 3 × 2 = 27 gives 29.7 in revisionValue().
        fields.volume = 26.4;
        return QVariant::fromValue(Order(std::move(fields)));
    }
    Q_INVOKABLE QVariant offer(const QVariantMap &changes) const
    {
        Offer::Fields fields = sampleOffer(QStringLiteral("T-100")).fields();
        // The currency is EUR unless the test names one, whatever the sample offer holds, while a
        // missing offerNumber keeps the sample's own.
        fields.currency = changes.value(QStringLiteral("currency"), QStringLiteral("EUR")).toString();
        fields.offerNumber = changes.value(QStringLiteral("offerNumber"), fields.offerNumber).toString();
        return QVariant::fromValue(Offer(std::move(fields)));
    }
    // A pending revision of order-1 asking for 4.5 × 3 × 2 modules; `grouped` orders (1: none).
    Q_INVOKABLE QVariant revision(const QVariantMap &changes) const { return QVariant::fromValue(revisionValue(changes)); }

    // The fields of a QVariant<RevisionOfferContext>, or an empty map for anything else.
    Q_INVOKABLE QVariantMap contextFields(const QVariant &value) const
    {
        if (!value.canConvert<RevisionOfferContext>())
            return {};
        const RevisionOfferContext context = value.value<RevisionOfferContext>();
        return {{QStringLiteral("orderId"), context.order.id()},
                {QStringLiteral("baseOfferId"), context.baseOffer.id()},
                {QStringLiteral("revisionId"), context.revision.id()},
                {QStringLiteral("offerRevisionNumber"), qint64(context.offerRevisionNumber)},
                {QStringLiteral("rootOfferNumber"), context.rootOfferNumber},
                {QStringLiteral("groupedOrderIds"), context.groupedOrderIds},
                {QStringLiteral("reason"), OrderRevisionReasonStorage::storageValue(context.reason)},
                {QStringLiteral("reasonNote"), context.reasonNote},
                {QStringLiteral("operationalCostBearer"), OrderRevisionOperationalCostBearerStorage::storageValue(context.operationalCostBearer)},
                {QStringLiteral("operationalCostInclVat"), context.operationalCostInclVat}};
    }

    // Opens the page through its route over the context's navigator; routeDone() turns true
    // when the route answers, routeResult() gives its context's fields (empty for none).
    Q_INVOKABLE void pushThroughRoute(QQuickItem *context)
    {
        // The last answer is cleared before the route starts, so that polling cannot take it for
        // the new one.
        m_routeDone = false;
        m_routeResult.reset();
        // The cast relies on order() holding exactly an Order. The variant is a temporary that
        // dies at the end of this statement, so the order is copied out rather than kept by
        // reference.
        const Order opened = *static_cast<const Order *>(order().constData());
        DetachedTask::start(runRoute(QPointer<OrderRevisionSalesSetupTestDriver>(this), context, opened,
                                     offer({}).value<Offer>(), revisionValue({})));
    }
    Q_INVOKABLE bool routeDone() const { return m_routeDone; }
    Q_INVOKABLE QVariantMap routeResult() const
    {
        // The map is empty both before the route answers and when it answers with no context;
        // routeDone() tells the two apart.
        return m_routeResult ? contextFields(QVariant::fromValue(*m_routeResult)) : QVariantMap();
    }

private:
    static OrderRevision revisionValue(const QVariantMap &changes)
    {
        OrderRevision::Fields fields;
        // Without a number the revision is number 2, with the id "rev-2".
        const int number = changes.value(QStringLiteral("number"), 2).toInt();
        fields.id = QStringLiteral("rev-%1").arg(number);
        fields.orderId = QStringLiteral("order-1");
        fields.revisionNumber = number;
        fields.requestedConfiguration.aFull = 4;
        fields.requestedConfiguration.aHalf = 1;
        fields.requestedConfiguration.bFull = 3;
        fields.requestedConfiguration.hFull = 2;
        fields.requestedConfiguration.volume = 29.7;
        fields.requestedConfiguration.material = QStringLiteral("Pregalvanized Steel");
        const int grouped = changes.value(QStringLiteral("grouped"), 1).toInt();
        // A value of 3 gives group-1 with order-1, order-2 and order-3, so the revision's own
        // order is among them. Below 2 the group fields keep their defaults.
        if (grouped >= 2) {
            fields.revisionGroupId = QStringLiteral("group-1");
            for (int i = 1; i <= grouped; ++i)
                fields.groupedOrderIds.append(QStringLiteral("order-%1").arg(i));
        }
        return OrderRevision(std::move(fields));
    }

    // Static, with the driver passed as a QPointer, because the page may stay open longer than the
    // driver lives. The order, offer and revision come by value so that they remain valid in the
    // coroutine across the wait.
    static QCoro::Task<void> runRoute(QPointer<OrderRevisionSalesSetupTestDriver> self, QQuickItem *context, Order order, Offer offer,
                                      OrderRevision revision)
    {
        auto opening = OrderRevisionSalesSetupPageRoute::open(context, std::move(order), std::move(offer), std::move(revision));
        const std::optional<RevisionOfferContext> chosen = co_await opening;
        // The driver was destroyed while the page was open, so there is nowhere to put the answer.
        if (!self)
            co_return;
        // The result is stored before the flag turns true, so whoever sees routeDone() can read
        // the matching result.
        self->m_routeResult = chosen;
        self->m_routeDone = true;
    }

    // Present from the start so that the setters have an object to act on, but the page does not
    // get this one: reset() makes another and registers that.
    std::shared_ptr<FakeSalesSetupCollaborators> m_collaborators = std::make_shared<FakeSalesSetupCollaborators>();
    bool m_routeDone = false;
    std::optional<RevisionOfferContext> m_routeResult;
};

} // namespace quorvalin::test
