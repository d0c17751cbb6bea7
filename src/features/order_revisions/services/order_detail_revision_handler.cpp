/*
 * Opens order revisions from the order detail page and brings the changed order back to it. A
 * pending revision leads either to the pricing of its offer or to the revision's detail page,
 * depending on what the user may do; a revision from the history always opens the detail page. The
 * view and the controller can disappear during each wait, so they are held as QPointer and checked
 * again afterwards. install() puts these functions into the optional services through which the
 * order page calls them.
 */
#include "features/order_revisions/services/order_detail_revision_handler.h"

#include "features/offers/utils/order_revision_policy.h"
#include "features/order_revisions/services/order_revision_launch_steps.h"
#include "features/order_revisions/services/order_revision_launcher.h"
#include "features/orders/controllers/order_detail_controller.h"
#include "features/orders/pages/order_detail/order_detail_optional_services.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace quorvalin::OrderDetailRevisionHandler {

namespace {

// The pointer is tested first, so steps.isShown is not asked about an item that has been
// destroyed.
bool isShown(const OrderRevisionLaunchSteps &steps, const QPointer<QQuickItem> &view)
{
    return view && steps.isShown(view);
}

// Handed to the detail page for orders that change while it is open. It holds the controller
// weakly, so it may outlive it; the listener is told even when the controller is gone.
OrderRevisionDetailPageRoute::OrderUpdated adoptingAction(QPointer<OrderDetailController> controller, OrderUpdated onOrderUpdated)
{
    return [controller, onOrderUpdated](const Order &order) {
        if (controller)
            controller->replaceOrder(order);
        if (onOrderUpdated)
            onOrderUpdated(order);
    };
}

// Takes over the order the page closed with. If the result holds no order or the controller is
// gone, nothing is adopted and the listener is not called. The controller is updated first, so a
// listener that looks at it finds the new order.
std::optional<Order> adoptResult(const OrderRevisionDetailPageResult &result, const QPointer<OrderDetailController> &controller,
                                 const OrderUpdated &onOrderUpdated)
{
    const Order *order = std::get_if<Order>(&result);
    if (!order || !controller)
        return std::nullopt;
    controller->replaceOrder(*order);
    if (onOrderUpdated)
        onOrderUpdated(*order);
    return *order;
}

// A free coroutine, so that its arguments live in its frame and not in the page's action.
QCoro::Task<void> createRevisionOffer(OrderRevisionLaunchSteps steps, QQuickItem *context, Order order, Offer offer,
                                      OrderRevision revision)
{
    auto launching = steps.launchSalesOffer(context, std::move(order), std::move(offer), std::move(revision));
    co_await launching;
}

// Fits openPendingRevision to the service slot, which returns no value: the resulting order is
// dropped here and reaches the page through the controller and the replaced callback.
QCoro::Task<void> openPendingEntry(QQuickItem *context, OrderDetailController *controller, OrderDetailOptionalServices::OrderReplaced replaced,
                                   OrderRevision revision)
{
    auto opening = openPendingRevision(context, controller, std::move(replaced), std::move(revision));
    co_await opening;
}

QCoro::Task<void> openHistoryEntry(QQuickItem *context, OrderDetailController *controller, std::optional<Offer> linkedOffer,
                                   OrderDetailOptionalServices::OrderReplaced replaced, Order order, OrderRevision revision)
{
    auto opening = openRevisionFromHistory(context, controller, std::move(linkedOffer), std::move(replaced), std::move(order),
                                           std::move(revision));
    co_await opening;
}

} // namespace

QCoro::Task<std::optional<Order>> openPendingRevision(QQuickItem *context, OrderDetailController *controller, OrderUpdated onOrderUpdated,
                                                      OrderRevision revision)
{
    const OrderRevisionLaunchSteps steps = OrderRevisionLaunchSteps::current();
    QPointer<QQuickItem> view = context;
    QPointer<OrderDetailController> owner = controller;
    if (!owner)
        co_return std::nullopt;
    // A copy, because the controller may be destroyed or given another order during the waits
    // below.
    const Order order = owner->order();
    std::optional<Offer> offer = owner->linkedOffer();
    if (!offer) {
        // The active source offer goes before the original one: with "B" active and "A" as source,
        // B is read; with none active, A is.
        auto reading = steps.offerById(order.activeSourceOfferId().value_or(order.sourceOfferId()));
        offer = co_await reading;
    }
    // Reading the offer may have suspended, so the controller and the view are checked again.
    // Without an offer neither of the two ways below is opened.
    if (!offer || !owner || !isShown(steps, view))
        co_return std::nullopt;

    // Users who may create the offer go straight to the pricing. This way answers no order, even
    // after success; what changed is picked up by reloading the linked offer through the
    // controller.
    if (OrderRevisionPolicy::canCreateRevisionOffer(revision, steps.currentUser())) {
        auto launching = steps.launchSalesOffer(view, order, *offer, std::move(revision));
        co_await launching;
        if (!owner || !isShown(steps, view))
            co_return std::nullopt;
        // The pricing may have moved the order to the revision offer.
        auto reloading = owner->loadLinkedOffer();
        co_await reloading;
        co_return std::nullopt;
    }

    // The empty last argument leaves the page without an action to create an offer, as users who
    // may do so have already been served above.
    auto opening = steps.openDetailPage(view, order, std::move(revision), adoptingAction(owner, onOrderUpdated), {});
    const OrderRevisionDetailPageResult result = co_await opening;
    if (!isShown(steps, view))
        co_return std::nullopt;
    co_return adoptResult(result, owner, onOrderUpdated);
}

// Unlike openPendingRevision, this opens the page even without a controller; the result is then
// simply not adopted.
QCoro::Task<std::optional<Order>> openRevisionFromHistory(QQuickItem *context, OrderDetailController *controller,
                                                          std::optional<Offer> linkedOffer, OrderUpdated onOrderUpdated, Order order,
                                                          OrderRevision revision)
{
    const OrderRevisionLaunchSteps steps = OrderRevisionLaunchSteps::current();
    QPointer<QQuickItem> view = context;
    QPointer<OrderDetailController> owner = controller;
    OrderRevisionDetailPageRoute::CreateRevisionOffer createOffer;
    // Without a linked offer the action stays empty. The lambda copies the order, so it has to be
    // built before the order is moved into openDetailPage below.
    if (linkedOffer)
        createOffer = [steps, order, offer = *linkedOffer](QQuickItem *pageContext, OrderRevision shown) {
            return createRevisionOffer(steps, pageContext, order, offer, std::move(shown));
        };
    auto opening = steps.openDetailPage(view, std::move(order), std::move(revision), adoptingAction(owner, onOrderUpdated),
                                        std::move(createOffer));
    const OrderRevisionDetailPageResult result = co_await opening;
    // If the view is no longer shown when the page closes, its result is dropped.
    if (!isShown(steps, view))
        co_return std::nullopt;
    co_return adoptResult(result, owner, onOrderUpdated);
}

// Starts from the current services and replaces three entries, so the others keep what was
// installed before. The changed set is published as a new shared object, and the current one is
// left as it is.
void install()
{
    OrderDetailOptionalServices services = OrderDetailOptionalServices::current();
    services.launchRevisionRequest = &OrderRevisionLauncher::launchRevisionRequest;
    services.openPendingRevision = &openPendingEntry;
    services.openRevisionFromHistory = &openHistoryEntry;
    OrderDetailOptionalServices::install(std::make_shared<const OrderDetailOptionalServices>(std::move(services)));
}

} // namespace quorvalin::OrderDetailRevisionHandler
