/*
 * Default steps behind the revision detail page, each a thin coroutine that hands its arguments to
 * a repository, the baseline resolver, the workflow controller, a sheet or an offer screen, and
 * returns what that gives. The steps keep no state of their own; the one shared thing is the
 * process-wide handler slot, which shared() fills and setInstance() replaces. Nothing is caught
 * here, so a failure in an awaited call reaches the page state, which resets its flags and passes
 * the failure on.
 */
#include "features/order_revisions/pages/revision_detail/order_revision_detail_handler.h"

#include "core/app/app_repository_registry.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/label_translation.h"
#include "features/offers/pages/offer_detail/offer_detail_navigation_handler.h"
#include "features/offers/pages/offer_detail/offer_detail_page_route.h"
#include "features/offers/repositories/offer_repository.h"
#include "features/order_revisions/services/order_revision_baseline_resolver.h"
#include "features/order_revisions/widgets/order_revision_confirm_sheets.h"
#include "features/order_revisions/widgets/order_revision_detail_more_actions_sheet.h"
#include "features/orders/repositories/order_repository.h"
#include "features/orders/repositories/order_revision_repository.h"

#include <QQuickItem>

#include <utility>

namespace quorvalin {

namespace {

// The single slot behind shared() and setInstance(). It is returned by reference so that both work
// on the same pointer, and as a function-local static it is first built on use.
std::shared_ptr<OrderRevisionDetailHandler> &installedDetailHandler()
{
    static std::shared_ptr<OrderRevisionDetailHandler> handler;
    return handler;
}

} // namespace

std::shared_ptr<OrderRevisionDetailHandler> OrderRevisionDetailHandler::shared()
{
    std::shared_ptr<OrderRevisionDetailHandler> &handler = installedDetailHandler();
    // The default is built on first need, and again after setInstance() has stored null.
    if (!handler)
        handler = std::make_shared<OrderRevisionDetailHandler>();
    return handler;
}

void OrderRevisionDetailHandler::setInstance(std::shared_ptr<OrderRevisionDetailHandler> handler)
{
    // Swaps only the slot. A page that already holds the former handler keeps it alive through its
    // own shared pointer.
    installedDetailHandler() = std::move(handler);
}

OrderRevisionWorkflowServices OrderRevisionDetailHandler::workflowServices()
{
    return {};
}

QCoro::Task<std::optional<Offer>> OrderRevisionDetailHandler::loadRevisionOffer(OrderRevision revision)
{
    // A missing id and an empty one both count as no offer, and neither reaches the repository.
    // The reference stays valid across the await because the revision is a by-value parameter,
    // which lives in the coroutine frame.
    const std::optional<QString> &offerId = revision.revisionOfferId();
    if (!offerId || offerId->isEmpty())
        co_return std::nullopt;
    auto reading = AppRepositoryRegistry::offerRepository()->getOfferById(*offerId);
    const std::optional<Offer> offer = co_await reading;
    co_return offer;
}

QCoro::Task<std::optional<Offer>> OrderRevisionDetailHandler::resolveBaselineOffer(Order order, OrderRevision revision,
                                                                                   std::optional<Offer> revisionOffer)
{
    auto resolving = OrderRevisionBaselineResolver::resolveBaselineOffer(std::move(order), std::move(revision), std::move(revisionOffer));
    const std::optional<Offer> baseline = co_await resolving;
    co_return baseline;
}

QCoro::Task<std::optional<Order>> OrderRevisionDetailHandler::loadUpdatedOrder(QString orderId, std::optional<AppUser> user)
{
    // The user goes along with the id into the lookup, so without one there is no read at all and
    // the caller sees the same empty result as for an order that was not found.
    if (!user)
        co_return std::nullopt;
    auto reading = AppRepositoryRegistry::orderRepository()->getOrderById(std::move(orderId), std::move(user));
    const std::optional<Order> order = co_await reading;
    co_return order;
}

QCoro::Task<std::optional<OrderRevision>> OrderRevisionDetailHandler::loadRevision(QString revisionId)
{
    auto reading = AppRepositoryRegistry::orderRevisionRepository()->getRevisionById(std::move(revisionId));
    const std::optional<OrderRevision> revision = co_await reading;
    co_return revision;
}

// An empty result and an exception mean different things to the page state: the first makes it
// call showApproveFailed, the second is rethrown without that message.
QCoro::Task<std::optional<Order>> OrderRevisionDetailHandler::approve(std::shared_ptr<OrderRevisionController> controller,
                                                                      OrderRevision revision)
{
    auto approving = controller->approveRevision(std::move(revision));
    const std::optional<Order> order = co_await approving;
    co_return order;
}

// The returned revision replaces the one on show; an empty result leaves the page as it was.
QCoro::Task<std::optional<OrderRevision>> OrderRevisionDetailHandler::reject(std::shared_ptr<OrderRevisionController> controller,
                                                                             QString reason, OrderRevision revision)
{
    auto rejecting = controller->rejectRevision(std::move(reason), std::move(revision));
    const std::optional<OrderRevision> rejected = co_await rejecting;
    co_return rejected;
}

// Expects the question from confirmCancel to have been answered already; nothing is asked here.
QCoro::Task<std::optional<OrderRevisionCancelResult>> OrderRevisionDetailHandler::cancelConfirmed(
    std::shared_ptr<OrderRevisionController> controller, OrderRevision revision)
{
    auto cancelling = controller->cancelRevision(std::move(revision));
    const std::optional<OrderRevisionCancelResult> result = co_await cancelling;
    co_return result;
}

QCoro::Task<std::optional<OrderRevision>> OrderRevisionDetailHandler::createOfferAndRefresh(CreateRevisionOffer createOffer,
                                                                                            QQuickItem *context, OrderRevision revision)
{
    // The id is copied first because the revision is moved into createOffer on the next line. If
    // the creation throws, the reload is skipped. An empty createOffer would throw
    // std::bad_function_call, so the page state checks it before calling.
    const QString revisionId = revision.id();
    auto creating = createOffer(context, std::move(revision));
    co_await creating;
    auto reloading = loadRevision(revisionId);
    const std::optional<OrderRevision> reloaded = co_await reloading;
    co_return reloaded;
}

QCoro::Task<std::optional<Offer>> OrderRevisionDetailHandler::editPricing(QQuickItem *context, Offer revisionOffer)
{
    // The revision offer belongs to an order by nature.
    auto editing = OfferDetailNavigationHandler::openEditPricing(context, std::move(revisionOffer), true);
    const std::optional<Offer> saved = co_await editing;
    co_return saved;
}

QCoro::Task<void> OrderRevisionDetailHandler::openOffer(QQuickItem *context, Offer offer)
{
    auto showing = OfferDetailPageRoute::push(context, std::move(offer), true);
    co_await showing;
}

// An empty optional makes the page state drop the rejection, while an empty string inside it still
// counts as a reason.
QCoro::Task<std::optional<QString>> OrderRevisionDetailHandler::askRejectReason(QQuickItem *context)
{
    auto asking = showOrderRevisionRejectConfirmSheet(context);
    const std::optional<QString> reason = co_await asking;
    co_return reason;
}

QCoro::Task<bool> OrderRevisionDetailHandler::confirmCancel(QQuickItem *context, bool isGrouped, OrderRevisionStatus status)
{
    auto asking = showOrderRevisionCancelConfirmSheet(context, isGrouped, status);
    const bool confirmed = co_await asking;
    co_return confirmed;
}

// The flags are passed by value and so describe the moment of opening; the page state's callbacks
// and the steps they start check the page again.
QCoro::Task<void> OrderRevisionDetailHandler::showMoreActions(QQuickItem *context, std::vector<OrderRevisionDetailActionId> actions,
                                                              bool isDark, bool isBusy, SheetAction onReject, SheetAction onCancel)
{
    auto showing = showOrderRevisionDetailMoreActionsSheet(std::move(actions), context, isDark, isBusy, std::move(onReject),
                                                           std::move(onCancel));
    co_await showing;
}

void OrderRevisionDetailHandler::showApproveFailed(QQuickItem *context)
{
    AppSnackBar::instance().show(context, LabelTranslation::translate(QStringLiteral("order_revision_approve_failed")),
                                 AppSnackBarType::Alert);
}

} // namespace quorvalin
