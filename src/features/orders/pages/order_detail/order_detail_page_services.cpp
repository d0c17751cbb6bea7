/*
 * Default bodies for what the order detail page asks of the rest of the app: each call is
 * forwarded to a repository, controller, handler, sheet or page route. Repositories are looked up
 * in the registry on each call, and a missing one gives an empty result, not an error. Most calls
 * are coroutines that start the inner task, await it and pass its result back unchanged. The page
 * gets the object from current(), and setCurrent() swaps in another one.
 */
#include "features/orders/pages/order_detail/order_detail_page_services.h"

#include "common/haptics/app_haptics.h"
#include "core/app/app_repository_registry.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/detached_task.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/repositories/user_repository.h"
#include "features/offers/pages/edit_offer_customer/edit_offer_customer_page_route.h"
#include "features/offers/pages/offer_detail/offer_detail_page_route.h"
#include "features/offers/services/record_access_sheet_route.h"
#include "features/orders/repositories/order_revision_repository.h"
#include "features/orders/controllers/order_detail_controller.h"
#include "features/orders/controllers/orders_list_controller.h"
#include "features/orders/handlers/order_detail_approval_handler.h"
#include "features/orders/handlers/order_detail_cancel_handler.h"
#include "features/orders/handlers/order_detail_hold_handler.h"
#include "features/orders/handlers/order_detail_production_handler.h"
#include "features/orders/pages/order_detail/order_detail_composition_navigation.h"
#include "features/orders/repositories/financial_record_repository.h"
#include "features/orders/repositories/order_repository.h"
#include "features/orders/widgets/order_delete_confirm_sheet.h"
#include "features/orders/widgets/order_detail_more_actions_sheet.h"

#include <QDebug>
#include <QQuickItem>

namespace quorvalin {

namespace {

// Holds the replacement object, if there is one. Returning a reference lets setCurrent() assign to
// the very pointer that current() reads.
std::shared_ptr<OrderDetailPageServices> &installedOrderDetailServices()
{
    // Built on first use, so it is ready even for a call made while other globals are still being
    // initialised. It starts out null, which current() takes as "use the fallback".
    static std::shared_ptr<OrderDetailPageServices> services;
    return services;
}

} // namespace

std::optional<AppUser> OrderDetailPageServices::currentUser()
{
    return AuthController::instance().currentUser();
}

// Returns without waiting for the refresh. OrderDetailPageState listens to
// AuthController::currentUserChanged and rebuilds itself from there, so no result is handed back.
void OrderDetailPageServices::refreshCurrentUserProfile()
{
    // The page works with the flags it has; a failed refresh only leaves them as they were.
    DetachedTask::start(AuthController::instance().refreshCurrentUserProfile(), [](std::exception_ptr) {
        qDebug().noquote() << "Order detail: the signed-in user's permissions could not be refreshed";
    });
}

// An empty list can mean no repository or no users; the caller can't tell which from the result.
// An exception from the repository comes out at the co_await and goes on to whoever awaits this
// task.
QCoro::Task<std::vector<AppUser>> OrderDetailPageServices::loadUsers()
{
    UserRepository *repository = AppRepositoryRegistry::userRepository();
    if (!repository)
        co_return std::vector<AppUser>{};
    // The task sits in a named local, so it lives in this coroutine's frame for as long as the
    // coroutine is suspended. The other forwarding coroutines here follow the same pattern.
    auto loading = repository->getUsers();
    std::vector<AppUser> users = co_await loading;
    co_return users;
}

// The id is taken by value because a coroutine keeps its parameters in its own frame; a reference
// could dangle after the first suspension. None is returned both for a missing repository and when
// the repository itself answers none.
QCoro::Task<std::optional<FinancialRecord>> OrderDetailPageServices::getFinancialRecord(QString orderId, int revisionNumber)
{
    FinancialRecordRepository *repository = AppRepositoryRegistry::financialRecordRepository();
    if (!repository)
        co_return std::nullopt;
    auto loading = repository->getFinancialRecord(std::move(orderId), revisionNumber);
    std::optional<FinancialRecord> record = co_await loading;
    co_return record;
}

QCoro::Task<std::vector<OrderRevision>> OrderDetailPageServices::getRevisions(QString orderId)
{
    OrderRevisionRepository *repository = AppRepositoryRegistry::orderRevisionRepository();
    if (!repository)
        co_return std::vector<OrderRevision>{};
    auto loading = repository->getRevisionsByOrderId(std::move(orderId));
    std::vector<OrderRevision> revisions = co_await loading;
    co_return revisions;
}

QCoro::Task<std::optional<Order>> OrderDetailPageServices::getOrder(QString orderId)
{
    OrderRepository *repository = AppRepositoryRegistry::orderRepository();
    if (!repository)
        co_return std::nullopt;
    // The user is read before anything is awaited, so a change of user during the load does not
    // alter this request. currentUser() is virtual, so a subclass that overrides it also decides
    // which user is passed here.
    auto loading = repository->getOrderById(std::move(orderId), currentUser());
    std::optional<Order> order = co_await loading;
    co_return order;
}

// Nothing is returned: the offer stays in the controller, and the page reads it there after
// linkedOfferChanged. The pointer is not owned, and this wrapper uses it only to start the load.
QCoro::Task<void> OrderDetailPageServices::loadLinkedOffer(OrderDetailController *controller)
{
    auto loading = controller->loadLinkedOffer();
    co_await loading;
}

// The offer may be none and is passed on as such. The answer is the handler's own, so the caller
// can act on an approval that went through.
QCoro::Task<bool> OrderDetailPageServices::approve(QQuickItem *context, OrderDetailController *controller, std::optional<Offer> offer)
{
    auto approving = OrderDetailApprovalHandler::approve(context, controller, std::move(offer));
    const bool approved = co_await approving;
    co_return approved;
}

QCoro::Task<void> OrderDetailPageServices::reject(QQuickItem *context, OrderDetailController *controller)
{
    auto running = OrderDetailApprovalHandler::reject(context, controller);
    co_await running;
}

QCoro::Task<void> OrderDetailPageServices::cancel(QQuickItem *context, OrderDetailController *controller)
{
    auto running = OrderDetailCancelHandler::cancel(context, controller);
    co_await running;
}

QCoro::Task<void> OrderDetailPageServices::reactivate(QQuickItem *context, OrderDetailController *controller)
{
    auto running = OrderDetailCancelHandler::reactivate(context, controller);
    co_await running;
}

QCoro::Task<void> OrderDetailPageServices::setOnHold(QQuickItem *context, OrderDetailController *controller)
{
    auto running = OrderDetailHoldHandler::setOnHold(context, controller);
    co_await running;
}

QCoro::Task<void> OrderDetailPageServices::clearOnHold(QQuickItem *context, OrderDetailController *controller)
{
    auto running = OrderDetailHoldHandler::clearOnHold(context, controller);
    co_await running;
}

QCoro::Task<void> OrderDetailPageServices::completeNextStage(QQuickItem *context, OrderDetailController *controller)
{
    auto running = OrderDetailProductionHandler::completeNextStage(context, controller);
    co_await running;
}

QCoro::Task<void> OrderDetailPageServices::revertLastStage(QQuickItem *context, OrderDetailController *controller)
{
    auto running = OrderDetailProductionHandler::revertLastStage(context, controller);
    co_await running;
}

// Only asks; nothing is deleted here. A caller that gets true still has to call deleteOrder().
QCoro::Task<bool> OrderDetailPageServices::confirmDelete(QQuickItem *context)
{
    auto asking = showOrderDeleteConfirmSheet(context);
    const bool confirmed = co_await asking;
    co_return confirmed;
}

QCoro::Task<bool> OrderDetailPageServices::deleteOrder(OrderDetailController *controller)
{
    auto deleting = controller->deleteOrder();
    const bool deleted = co_await deleting;
    co_return deleted;
}

// Runs to its end within the call, on the shared list controller, so there is no task to await.
void OrderDetailPageServices::removeFromOrdersList(QString orderId)
{
    OrdersListController::instance().removeFromCache(orderId);
}

QCoro::Task<QString> OrderDetailPageServices::showMoreActions(QQuickItem *context, QStringList actions, bool isDark, bool isDeleting,
                                                             bool isEditingCustomerInfo)
{
    auto showing = showOrderDetailMoreActionsSheet(context, std::move(actions), isDark, isDeleting, isEditingCustomerInfo);
    const QString chosen = co_await showing;
    co_return chosen;
}

QCoro::Task<void> OrderDetailPageServices::showRecordAccess(QQuickItem *context, RecordAccessSheetConfig config)
{
    // The route takes the config first and the context second, the reverse of this method's own
    // order.
    auto showing = RecordAccessSheetRoute::open(std::move(config), context);
    co_await showing;
}

QCoro::Task<void> OrderDetailPageServices::openOfferDetail(QQuickItem *context, Offer offer)
{
    auto opening = OfferDetailPageRoute::push(context, std::move(offer), false);
    co_await opening;
}

QCoro::Task<std::optional<Offer>> OrderDetailPageServices::openEditCustomer(QQuickItem *context, Offer offer)
{
    auto editing = EditOfferCustomerPageRoute::push(context, std::move(offer), true);
    std::optional<Offer> saved = co_await editing;
    co_return saved;
}

// Answers at once, while the two calls below return tasks whose result must be awaited.
bool OrderDetailPageServices::tryOpenSourceOfferInComposition(QQuickItem *context, Offer offer, Order order)
{
    return OrderDetailCompositionNavigation::tryOpenSourceOfferInComposition(context, offer, order);
}

QCoro::Task<bool> OrderDetailPageServices::tryOpenWorkOrderInComposition(QQuickItem *context, Order order)
{
    auto opening = OrderDetailCompositionNavigation::tryOpenWorkOrderInComposition(context, std::move(order));
    const bool opened = co_await opening;
    co_return opened;
}

QCoro::Task<bool> OrderDetailPageServices::tryOpenAccountingInComposition(QQuickItem *context, std::optional<FinancialRecord> record,
                                                                         Order order)
{
    auto opening = OrderDetailCompositionNavigation::tryOpenAccountingInComposition(context, std::move(record), std::move(order));
    const bool opened = co_await opening;
    co_return opened;
}

// With a null context the message is dropped silently, so a caller whose view has gone needs no
// check of its own.
void OrderDetailPageServices::showSnackBar(QQuickItem *context, QString text, AppSnackBarType type)
{
    if (context)
        AppSnackBar::instance().show(context, text, type);
}

// Started and left to run; the caller does not wait for the feedback to finish.
void OrderDetailPageServices::successHaptic()
{
    DetachedTask::start(AppHaptics::instance().success());
}

// The installed object wins over the fallback, which lives until the process ends. The reference
// does not keep an installed object alive, so fetch it again after an await instead of holding on
// to it.
OrderDetailPageServices &OrderDetailPageServices::current()
{
    static OrderDetailPageServices fallback;
    auto &installed = installedOrderDetailServices();
    return installed ? *installed : fallback;
}

// Drops this holder's share of the previous object, which is destroyed if nobody else owns it.
// There is no lock, so swap on the thread that uses the page and not while a call on the old
// object is still running.
void OrderDetailPageServices::setCurrent(std::shared_ptr<OrderDetailPageServices> services)
{
    installedOrderDetailServices() = std::move(services);
}

} // namespace quorvalin
