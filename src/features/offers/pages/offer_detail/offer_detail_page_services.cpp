/*
 * Forwards what the offer detail needs to the controllers, repositories, routes and sheets that
 * own it, and hands back their answers as plain values. The page reaches these methods through
 * current(), which returns the object installed with setCurrent() or else a process-wide default.
 * Coroutines take offers, orders, requests and ids by value, because the caller's own copies may
 * change or go while the coroutine is suspended. The class keeps no data members, so what one call
 * changes for the next lives in the shared controllers behind it.
 */
#include "features/offers/pages/offer_detail/offer_detail_page_services.h"

#include "common/haptics/app_haptics.h"
#include "common/mosaro/mosaro_multi_pane_rules.h"
#include "core/app/app_repository_registry.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/detached_task.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/repositories/user_repository.h"
#include "features/offers/controllers/discount_request_controller.h"
#include "features/offers/controllers/edit_offer_controller.h"
#include "features/offers/controllers/offers_list_controller.h"
#include "features/offers/models/discount_request_stale_state_exception.h"
#include "features/offers/models/edit_offer_context.h"
#include "features/offers/pages/edit_offer_customer/edit_offer_customer_page_route.h"
#include "features/offers/repositories/discount_request_repository.h"
#include "features/offers/services/edit_offer_pricing_route.h"
#include "features/offers/services/offer_deliverables_service.h"
#include "features/offers/services/offer_order_lookup.h"
#include "features/offers/services/offer_order_page_route.h"
#include "features/offers/services/record_access_sheet_route.h"
#include "features/offers/widgets/discount_requests/discount_request_sheets.h"
#include "features/offers/widgets/offer_delete_confirm_sheet.h"
#include "features/offers/widgets/offer_linked_orders_picker_sheet.h"

#include <QDebug>
#include <QQuickItem>

namespace quorvalin {

namespace {

// The slot for a replacement object. It is created on first use and stays null until setCurrent()
// fills it, and current() reads that null as a request for the default.
std::shared_ptr<OfferDetailPageServices> &installedOfferDetailServices()
{
    static std::shared_ptr<OfferDetailPageServices> services;
    return services;
}

} // namespace

std::optional<AppUser> OfferDetailPageServices::currentUser()
{
    return AuthController::instance().currentUser();
}

QCoro::Task<std::vector<Order>> OfferDetailPageServices::loadLinkedOrders(QString offerId)
{
    // The task is held in a named local before it is awaited, so it lives in this coroutine's
    // frame until the result has arrived. The other awaiting methods here follow the same pattern.
    auto loading = OfferOrderLookup::instance().loadOrdersForOffer(std::move(offerId));
    std::vector<Order> orders = co_await loading;
    co_return orders;
}

QCoro::Task<std::vector<DiscountRequest>> OfferDetailPageServices::loadDiscountRequests(QString offerId)
{
    DiscountRequestRepository *repository = AppRepositoryRegistry::discountRequestRepository();
    // Without a registered repository the offer counts as having no discount requests: the caller
    // gets an empty list and no exception.
    if (!repository)
        co_return std::vector<DiscountRequest>{};
    auto loading = repository->getRequestsByOfferId(std::move(offerId));
    std::vector<DiscountRequest> requests = co_await loading;
    co_return requests;
}

QCoro::Task<QList<AppUser>> OfferDetailPageServices::loadUsers()
{
    UserRepository *repository = AppRepositoryRegistry::userRepository();
    // No repository gives an empty list here too. Names that
    // OfferDetailPageState::resolveUserName() looks up in such a list come out as "-".
    if (!repository)
        co_return QList<AppUser>{};
    auto loading = repository->getUsers();
    const std::vector<AppUser> users = co_await loading;
    // The repository answers with a std::vector while the page keeps a QList, so the users are
    // copied over in the same order.
    co_return QList<AppUser>(users.begin(), users.end());
}

QCoro::Task<std::optional<Offer>> OfferDetailPageServices::openPdfWithArchiveOnce(QQuickItem *context, Offer offer)
{
    auto opening = OfferDeliverablesService::current().openPdfWithArchiveOnce(context, std::move(offer));
    // The service's answer is stored as a plain Offer, so this default returns a filled optional
    // whenever it completes. The optional type leaves room for an override that returns nothing.
    const Offer delivered = co_await opening;
    co_return delivered;
}

QCoro::Task<Offer> OfferDetailPageServices::generatePdfAndArchive(QQuickItem *context, Offer offer)
{
    auto archiving = OfferDeliverablesService::current().generatePdfAndArchive(context, std::move(offer),
                                                                              OfferDeliverablesGenerateOptions{false, false});
    const Offer archived = co_await archiving;
    co_return archived;
}

// Completes without loading anything when no price page opener is registered, so a caller can
// await it before openPricingPage() in either case.
QCoro::Task<void> OfferDetailPageServices::prepareEditSession(Offer offer)
{
    // Loading the offer replaces the configuration the user is working on: only for a price
    // page that will open.
    if (!EditOfferPricingRoute::hasOpener())
        co_return;
    auto preparing = EditOfferController::prepareForEdit(std::move(offer));
    co_await preparing;
}

QCoro::Task<std::optional<Offer>> OfferDetailPageServices::openPricingPage(QQuickItem *context, Offer offer,
                                                                           std::optional<QString> discountRequestId,
                                                                           std::optional<QString> discountReason)
{
    // The request id and the reason stay optional inside the context, so a plain pricing edit
    // takes the same path with both unset.
    auto opening = EditOfferPricingRoute::open(context, EditOfferContext{std::move(offer), std::move(discountRequestId), std::move(discountReason)});
    std::optional<Offer> saved = co_await opening;
    co_return saved;
}

QCoro::Task<std::optional<Offer>> OfferDetailPageServices::openEditCustomer(QQuickItem *context, Offer offer, bool requireContactDetails)
{
    auto editing = EditOfferCustomerPageRoute::push(context, std::move(offer), requireContactDetails);
    std::optional<Offer> saved = co_await editing;
    co_return saved;
}

QCoro::Task<void> OfferDetailPageServices::openCreateOrder(QQuickItem *context, Offer offer)
{
    auto opening = OfferOrderPageRoute::openCreateOrder(context, std::move(offer));
    co_await opening;
}

QCoro::Task<void> OfferDetailPageServices::openOrderDetail(QQuickItem *context, Order order)
{
    auto opening = OfferOrderPageRoute::openOrderDetail(context, std::move(order));
    co_await opening;
}

// The answer tells the caller whether the order has been placed; on false it still has to be
// opened, for which openOrderDetail() is there. A null context counts as outside the composition
// and is sorted out before the pane rules are asked.
bool OfferDetailPageServices::showLinkedOrderInComposition(QQuickItem *context, Order order)
{
    // Inside the offers composition the order takes the pane beside the offer; elsewhere it opens
    // as its own page.
    if (!context || !MosaroMultiPaneRules().insideCompositionPane(context))
        return false;
    OffersListController::instance().showLinkedOrder(order);
    return true;
}

QCoro::Task<std::optional<Order>> OfferDetailPageServices::pickLinkedOrder(QQuickItem *context, std::vector<Order> orders)
{
    auto picking = showOfferLinkedOrdersPickerSheet(context, std::move(orders));
    std::optional<Order> picked = co_await picking;
    co_return picked;
}

QCoro::Task<bool> OfferDetailPageServices::confirmDelete(QQuickItem *context)
{
    auto asking = showOfferDeleteConfirmSheet(context);
    const bool confirmed = co_await asking;
    co_return confirmed;
}

// The busy flags are passed by value, so this call works with them as they stood when it was made,
// not as they change while the sheet is open.
QCoro::Task<QString> OfferDetailPageServices::showMoreActions(QQuickItem *context, QStringList actions, bool isDark,
                                                             OfferDetailMoreActionsSheet::BusyFlags busy)
{
    auto showing = OfferDetailMoreActionsSheet::show(context, std::move(actions), isDark, busy);
    const QString chosen = co_await showing;
    co_return chosen;
}

QCoro::Task<bool> OfferDetailPageServices::deleteOffer(Offer offer)
{
    auto deleting = OffersListController::instance().deleteOffer(std::move(offer));
    const bool deleted = co_await deleting;
    co_return deleted;
}

QCoro::Task<std::optional<DiscountRequest>> OfferDetailPageServices::showDiscountRequestCreate(QQuickItem *context, Offer offer, AppUser requester)
{
    auto showing = DiscountRequestSheets::showCreate(context, std::move(offer), std::move(requester), true);
    std::optional<DiscountRequest> created = co_await showing;
    co_return created;
}

QCoro::Task<std::optional<QString>> OfferDetailPageServices::showDiscountRequestReject(QQuickItem *context)
{
    auto asking = DiscountRequestSheets::showReject(context);
    std::optional<QString> reason = co_await asking;
    co_return reason;
}

// There is no result to check: a failure comes out of the caller's await as an exception. The
// caller can catch it and pass it to isStaleDiscountRequest() to tell a request that is no longer
// pending from other errors. The same holds for rejectDiscountRequest().
QCoro::Task<void> OfferDetailPageServices::cancelDiscountRequest(DiscountRequest request, AppUser user)
{
    auto cancelling = DiscountRequestController::instance().cancelRequest(std::move(request), std::move(user));
    co_await cancelling;
}

QCoro::Task<void> OfferDetailPageServices::rejectDiscountRequest(QString reason, DiscountRequest request, AppUser user)
{
    auto rejecting = DiscountRequestController::instance().rejectRequest(std::move(reason), std::move(request), std::move(user));
    co_await rejecting;
}

// An exception_ptr does not reveal its type, so the failure is thrown again and sorted by the
// catch clause it lands in. DiscountRequestStaleStateException and types derived from it give
// true; the final catch keeps everything else from leaving this method.
bool OfferDetailPageServices::isStaleDiscountRequest(std::exception_ptr failure)
{
    // Rethrowing a null exception_ptr is undefined behaviour, so a missing failure is answered as
    // not stale before the try block.
    if (!failure)
        return false;
    try {
        std::rethrow_exception(failure);
    } catch (const DiscountRequestStaleStateException &) {
        return true;
    } catch (...) {
        // Any other failure is not a stale request; the caller reports it.
        return false;
    }
}

QCoro::Task<void> OfferDetailPageServices::showRecordAccess(QQuickItem *context, RecordAccessSheetConfig config)
{
    auto showing = RecordAccessSheetRoute::open(std::move(config), context);
    co_await showing;
}

void OfferDetailPageServices::showSnackBar(QQuickItem *context, QString text, AppSnackBarType type)
{
    AppSnackBar::instance().show(context, text, type);
}

void OfferDetailPageServices::successHaptic()
{
    // The haptic's task is handed to DetachedTask instead of being awaited, which lets this stay
    // an ordinary void call that needs no coroutine around it.
    DetachedTask::start(AppHaptics::instance().success());
}

QString OfferDetailPageServices::discountSyncOfferId()
{
    // With no notified offer the result is a null QString, which does not match a non-empty offer
    // id.
    return OffersListController::instance().discountSyncOfferId().value_or(QString());
}

QMetaObject::Connection OfferDetailPageServices::followDiscountSync(QObject *receiver, std::function<void()> onChange)
{
    // Qt drops the connection by itself when the receiver is destroyed. The returned handle lets
    // the receiver stop listening earlier, while it still exists.
    return QObject::connect(&OffersListController::instance(), &OffersListController::discountSyncOfferIdChanged, receiver,
                            std::move(onChange));
}

OfferDetailPageServices &OfferDetailPageServices::current()
{
    // The default is built on the first call, even if a replacement is installed, and lives until
    // the process ends. The returned reference does not keep an installed object alive, so ask
    // again after setCurrent() instead of holding on to an earlier reference.
    static OfferDetailPageServices fallback;
    const std::shared_ptr<OfferDetailPageServices> &installed = installedOfferDetailServices();
    return installed ? *installed : fallback;
}

void OfferDetailPageServices::setCurrent(std::shared_ptr<OfferDetailPageServices> services)
{
    // The slot takes over the given share and releases its share of the previous object. A null
    // pointer empties the slot, and the next current() then returns the default.
    installedOfferDetailServices() = std::move(services);
}

} // namespace quorvalin
