/*
 * Connects the offer and configurator screens to the revision workflow through two adapters. One
 * attaches a saved revision offer by way of OrderRevisionController; the other answers the
 * configurator's questions about sibling orders and submits its request. The adapters hold no
 * state of their own: each call gets its repository from the registry or makes a controller for
 * the one order concerned. install() registers both and has to run before a screen relies on them.
 */
#include "features/order_revisions/services/order_revision_workflow_installation.h"

#include "core/app/app_repository_registry.h"
#include "features/calculator/pages/tank_configurator/tank_configurator_revision_services.h"
#include "features/offers/services/revision_offer_attachment.h"
#include "features/order_revisions/controllers/order_revision_controller.h"
#include "features/orders/repositories/order_revision_repository.h"
#include "features/order_revisions/utils/order_revision_sibling_eligibility.h"
#include "features/order_revisions/widgets/order_revision_siblings_sheet.h"
#include "features/orders/repositories/order_repository.h"

#include <QDebug>

#include <memory>

namespace quorvalin {

namespace {

// The saved revision offer joins its revision group through the workflow.
class WorkflowRevisionOfferAttachment final : public RevisionOfferAttachment {
public:
    // The controller is a local of the coroutine, so it lives until the attachment has finished.
    // An exception from it passes on to the caller; only an empty result is treated as a refusal.
    QCoro::Task<void> attach(OrderRevision revision, Offer revisionOffer, RevisionOfferContext context) override
    {
        // Built from the context's order before the context itself is moved into the call below.
        OrderRevisionController controller(context.order);
        // Copied now because the offer is moved away before the log line needs its id.
        const QString offerId = revisionOffer.id();
        auto attaching = controller.attachRevisionOffer(std::move(revision), std::move(revisionOffer), std::move(context));
        const std::optional<OrderRevision> attached = co_await attaching;
        // A refusal is no failure: the revision no longer waits for an offer, or the user may
        // no longer create one; the offer stays stored.
        if (!attached)
            qDebug().noquote() << QStringLiteral("Revision offer not attached, the revision refused it: ") + offerId;
    }
};

// Translates between the configurator's Qt containers and the workflow's repositories, sheet and
// controller. The rules stay in those; this class only passes values through and changes their
// shape.
class WorkflowTankConfiguratorRevisionServices final : public TankConfiguratorRevisionServices {
public:
    // The repository gives a std::vector while the interface promises a QList, so the orders are
    // copied in the same sequence. A failed read reaches the configurator.
    QCoro::Task<QList<Order>> ordersBySourceOfferId(QString sourceOfferId) override
    {
        auto reading = AppRepositoryRegistry::orderRepository()->getOrdersBySourceOfferId(std::move(sourceOfferId));
        const std::vector<Order> orders = co_await reading;
        co_return QList<Order>(orders.begin(), orders.end());
    }

    // The read is scoped to the candidate orders, so the answer concerns those and not every
    // pending revision in the store.
    QCoro::Task<QSet<QString>> pendingRevisionOrderIds(QStringList candidateOrderIds) override
    {
        auto reading = AppRepositoryRegistry::orderRevisionRepository()->getPendingRevisionOrderIds(
            OrderRevisionReadScope::ofOrders(candidateOrderIds));
        const QSet<QString> ids = co_await reading;
        co_return ids;
    }

    // Has no wait: the caller brings the candidates and the excluded ids, which the two reads
    // above can supply, and the eligibility rules decide on them at once.
    QList<Order> eligibleSiblings(const Order &order, const QSet<QString> &excludedOrderIds, const QList<Order> &candidates,
                                  const std::optional<AppUser> &user) override
    {
        return OrderRevisionSiblingEligibility::eligibleSiblings(order, excludedOrderIds, candidates, user);
    }

    // An empty optional and an empty list differ: the first means the sheet ended without a
    // selection, the second a selection that holds no orders. Callers must not treat them alike.
    QCoro::Task<std::optional<QList<Order>>> showSiblingsSheet(QQuickItem *context, QList<Order> siblings) override
    {
        auto asking = showOrderRevisionSiblingsSheet(context, std::move(siblings));
        const std::optional<OrderRevisionSiblingsSelection> selection = co_await asking;
        if (!selection)
            co_return std::nullopt;
        co_return selection->orders;
    }

    // The order goes into the controller, and the siblings and the configuration into its call. An
    // empty result from the controller is passed on as it is, so the caller must check for it.
    QCoro::Task<std::optional<OrderRevision>> submitRevisionRequest(Order order, QList<Order> siblings,
                                                                    OrderRevisionRequestedConfiguration configuration) override
    {
        OrderRevisionController controller(std::move(order));
        auto submitting = controller.submitRevisionRequest(std::move(siblings), std::move(configuration));
        const std::optional<OrderRevision> created = co_await submitting;
        co_return created;
    }
};

} // namespace

void OrderRevisionWorkflowInstallation::install()
{
    // The attachment is handed over as a shared pointer and the configurator services as a unique
    // one, so nothing here keeps either alive.
    RevisionOfferAttachment::setCurrent(std::make_shared<WorkflowRevisionOfferAttachment>());
    TankConfiguratorRevisionServices::install(std::make_unique<WorkflowTankConfiguratorRevisionServices>());
}

} // namespace quorvalin
