/*
 * Takes the user from an order to its linked offer, work order or accounting record, and runs the
 * customer edit and the deletion. The three openers try the composition pane first and push a page
 * only when that attempt answers false. The edit and the deletion wait for the user and then ask
 * isMounted before they go on.
 */
#include "features/orders/pages/order_detail/order_detail_navigation_handler.h"

#include "core/utils/label_translation.h"
#include "features/orders/controllers/order_detail_controller.h"
#include "features/orders/pages/order_detail/order_detail_optional_services.h"
#include "features/orders/pages/order_detail/order_detail_page_services.h"
#include "features/orders/utils/order_contact_edit_policy.h"

#include <QPointer>
#include <QQuickItem>

namespace quorvalin::OrderDetailNavigationHandler {

QCoro::Task<void> openLinkedOffer(QQuickItem *context, Offer offer, Order order)
{
    OrderDetailPageServices &services = OrderDetailPageServices::current();
    if (services.tryOpenSourceOfferInComposition(context, offer, order))
        co_return;
    // The offer is moved only now, after the pane attempt that needed it has refused.
    auto opening = services.openOfferDetail(context, std::move(offer));
    co_await opening;
}

QCoro::Task<void> openWorkOrderDetail(QQuickItem *context, Order order)
{
    QPointer<QQuickItem> view = context;
    OrderDetailPageServices &services = OrderDetailPageServices::current();
    auto trying = services.tryOpenWorkOrderInComposition(context, order);
    const bool opened = co_await trying;
    // A copy: the installed services may be replaced while the sheet loads.
    const OrderDetailOptionalServices optional = OrderDetailOptionalServices::current();
    // A missing function ends the call quietly: the page needs both the loader for its sheet and
    // the opener to show it.
    if (opened || !optional.loadWorkshopSheet || !optional.openWorkOrderPage)
        co_return;
    // The pane attempt returns only a bool, so the sheet for the page is loaded here.
    auto loading = optional.loadWorkshopSheet(order);
    const QVariant sheet = co_await loading;
    if (!view || !sheet.isValid())
        co_return;
    auto opening = optional.openWorkOrderPage(view, std::move(order), sheet);
    co_await opening;
}

QCoro::Task<void> openAccountingDetail(QQuickItem *context, std::optional<FinancialRecord> record, Order order)
{
    QPointer<QQuickItem> view = context;
    OrderDetailPageServices &services = OrderDetailPageServices::current();
    auto trying = services.tryOpenAccountingInComposition(context, record, order);
    const bool opened = co_await trying;
    const OrderDetailOptionalServices optional = OrderDetailOptionalServices::current();
    if (opened || !optional.openAccountingPage)
        co_return;
    // Read only when the caller brought no record. After the read, a missing record or a context
    // destroyed meanwhile opens no page.
    if (!record) {
        auto reading = services.getFinancialRecord(order.id(), order.activeRevisionNumber());
        record = co_await reading;
    }
    if (!view || !record)
        co_return;
    auto opening = optional.openAccountingPage(view, std::move(order), *record);
    co_await opening;
}

QCoro::Task<std::optional<Offer>> openEditCustomerInfo(QQuickItem *context, Offer offer, Order order, std::function<bool()> isMounted)
{
    QPointer<QQuickItem> view = context;
    OrderDetailPageServices &services = OrderDetailPageServices::current();
    // The rule is checked while offer and order are both intact; the offer is moved into the
    // editor further down.
    if (!OrderContactEditPolicy::canEditOrderCustomerInfo(offer, order, services.currentUser())) {
        services.showSnackBar(context, LabelTranslation::translate(QStringLiteral("edit_offer_customer_blocked")), AppSnackBarType::Warning);
        co_return std::nullopt;
    }
    auto editing = services.openEditCustomer(context, std::move(offer));
    std::optional<Offer> saved = co_await editing;
    // An edit that ends without a saved offer shows no message, and neither does one whose page
    // has gone by then.
    if (!saved || !isMounted())
        co_return std::nullopt;
    OrderDetailPageServices::current().showSnackBar(view, LabelTranslation::translate(QStringLiteral("edit_offer_customer_save_success")),
                                                    AppSnackBarType::Info);
    co_return saved;
}

QCoro::Task<bool> confirmAndDelete(QQuickItem *context, OrderDetailController *controller, std::function<bool()> isMounted)
{
    // The controller can be destroyed while the confirmation is open; the guarded pointer then
    // turns null and nothing is deleted.
    QPointer<OrderDetailController> owner = controller;
    auto asking = OrderDetailPageServices::current().confirmDelete(context);
    const bool confirmed = co_await asking;
    if (!confirmed || !owner || !isMounted())
        co_return false;
    // The id is copied before the deletion, because the removal from the list comes after another
    // wait, when the controller may no longer exist.
    const QString orderId = owner->order().id();
    auto deleting = OrderDetailPageServices::current().deleteOrder(owner);
    const bool deleted = co_await deleting;
    if (!deleted || !isMounted())
        co_return false;
    OrderDetailPageServices &services = OrderDetailPageServices::current();
    services.successHaptic();
    services.removeFromOrdersList(orderId);
    co_return true;
}

} // namespace quorvalin::OrderDetailNavigationHandler
