/*
 * Runs the two flows that open revision pages for an order: requesting a revision, and pricing a
 * pending one. Each flow copies the launch steps and puts the calling view in a QPointer before
 * its first wait, then asks the policy for permission. After waits it checks the view again before
 * it opens the next page. The shared configurator carries the tank from these flows to the pages,
 * so it has to be filled before the page that reads it opens.
 */
#include "features/order_revisions/services/order_revision_launcher.h"

#include "features/offers/utils/order_revision_policy.h"
#include "features/order_revisions/services/order_revision_launch_steps.h"

#include <QPointer>
#include <QQuickItem>

namespace quorvalin::OrderRevisionLauncher {

namespace {

// The QPointer is tested first: it turns null when the item is destroyed, and the step may only be
// asked about a living item.
bool isShown(const OrderRevisionLaunchSteps &steps, const QPointer<QQuickItem> &view)
{
    return view && steps.isShown(view);
}

} // namespace

QCoro::Task<void> launchRevisionRequest(QQuickItem *context, Order order)
{
    const OrderRevisionLaunchSteps steps = OrderRevisionLaunchSteps::current();
    QPointer<QQuickItem> view = context;
    const std::optional<AppUser> user = steps.currentUser();
    // The pending revision is read afresh because the policy decides on it together with the order
    // and the user.
    auto reading = steps.pendingRevisionOf(order.id());
    const std::optional<OrderRevision> pending = co_await reading;
    if (!OrderRevisionPolicy::canRequestRevision(order, user, pending))
        co_return;
    steps.loadOrderIntoConfigurator(order);
    if (!isShown(steps, view))
        co_return;
    // What the page closes with is not needed: the order detail reloads its revisions.
    auto requesting = steps.openConfigurator(view, std::move(order));
    co_await requesting;
}

QCoro::Task<void> launchSalesOffer(QQuickItem *context, Order order, Offer offer, OrderRevision revision)
{
    const OrderRevisionLaunchSteps steps = OrderRevisionLaunchSteps::current();
    QPointer<QQuickItem> view = context;
    if (!OrderRevisionPolicy::canCreateRevisionOffer(revision, steps.currentUser()) || !isShown(steps, view))
        co_return;
    // Order, offer and revision are passed as copies, since all of them are needed again after
    // this page.
    auto settingUp = steps.openSalesSetup(view, order, offer, revision);
    const std::optional<RevisionOfferContext> revisionContext = co_await settingUp;
    // An empty result means the setup page gave no terms to price with, so the configurator is
    // left as it was.
    if (!revisionContext || !isShown(steps, view))
        co_return;
    // The price page prices what the configurator holds: the requested tank, in the offer's currency.
    steps.applyRevisionToConfigurator(order, revision);
    // The rates are refreshed before the parent offer is applied, so that the offer's step and the
    // price page work after the refresh, not during it.
    auto refreshing = steps.refreshExchangeRates();
    co_await refreshing;
    if (!isShown(steps, view))
        co_return;
    auto applying = steps.applyParentOffer(std::move(offer));
    co_await applying;
    if (!isShown(steps, view))
        co_return;
    auto pricing = steps.openPriceAdjustment(view, *revisionContext);
    co_await pricing;
}

} // namespace quorvalin::OrderRevisionLauncher
