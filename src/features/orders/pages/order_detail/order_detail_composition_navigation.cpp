/*
 * Puts an order's source offer, work order or accounting record into a side pane of the list
 * controller behind the shown tab. Each opener first asks which tab's composition can take the
 * pane; with none it answers false and leaves the caller to open a page. Otherwise it names the
 * order to that tab's controller, hands over the linked data and pushes the pane last, when its
 * data is already set. The two openers that load data settle the tab before their wait and go on
 * afterwards only if the context item still exists.
 */
#include "features/orders/pages/order_detail/order_detail_composition_navigation.h"

#include "common/mosaro/mosaro_multi_pane_layout.h"
#include "common/shell_layout/app_shell_layout.h"
#include "common/shell_layout/shell_navigation_mode.h"
#include "features/offers/controllers/offers_composition_linked_pane.h"
#include "features/offers/controllers/offers_list_controller.h"
#include "features/orders/controllers/orders_list_controller.h"
#include "features/orders/pages/order_detail/order_detail_optional_services.h"
#include "features/orders/pages/order_detail/order_detail_page_services.h"
#include "features/shell/controllers/app_shell_controller.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace quorvalin::OrderDetailCompositionNavigation {

namespace {

constexpr int kOffersTab = 0;
constexpr int kOrdersTab = 1;

// None for a null context or an item that is in no window yet. The size is that of the whole
// window, not of the item, so a narrow pane does not change the layout decision.
std::optional<AppShellMediaQuery> windowQuery(QQuickItem *context)
{
    const QQuickWindow *window = context ? context->window() : nullptr;
    if (!window)
        return std::nullopt;
    AppShellMediaQuery query;
    query.size = QSizeF(window->width(), window->height());
    return query;
}

// The tab whose composition takes the pane, or none when no composition is shown.
std::optional<int> compositionTab(QQuickItem *context)
{
    const std::optional<AppShellMediaQuery> query = windowQuery(context);
    if (!query || !MosaroMultiPaneLayout::windowShouldUse(*query))
        return std::nullopt;
    const int tab = AppShellController::instance().selectedTab();
    // Tab 0 gives an optional that holds 0, which still passes the openers' `if (!tab)` test; tab
    // 3 gives none.
    return activeTabCanStack(tab) ? std::optional<int>(tab) : std::nullopt;
}

} // namespace

bool activeTabCanStack(int selectedTab)
{
    return selectedTab == kOrdersTab || selectedTab == kOffersTab;
}

// False without a window, so the orders controller is then told it is not on a desktop layout.
bool isDesktop(QQuickItem *context)
{
    const std::optional<AppShellMediaQuery> query = windowQuery(context);
    return query && AppShellLayout::navigationModeOf(*query) == ShellNavigationMode::DesktopSidebar;
}

bool tryOpenSourceOfferInComposition(QQuickItem *context, const Offer &offer, const Order &order)
{
    const std::optional<int> tab = compositionTab(context);
    if (!tab)
        return false;
    if (*tab == kOffersTab) {
        OffersListController::instance().showLinkedOrder(order);
        OffersListController::instance().setLinkedSourceOffer(offer);
        OffersListController::instance().pushLinkedPane(OffersCompositionLinkedPane::SourceOffer);
        return true;
    }
    OrdersListController &orders = OrdersListController::instance();
    orders.selectOrderForComposition(order.id());
    orders.setLinkedSourceOffer(offer);
    orders.pushCompositionLinkedPane(OrdersDesktopExtendedPane::sourceOffer, isDesktop(context));
    return true;
}

QCoro::Task<bool> tryOpenWorkOrderInComposition(QQuickItem *context, Order order)
{
    const std::optional<int> tab = compositionTab(context);
    // Held by value, so the loader outlives the wait even if other services are installed
    // meanwhile.
    const OrderDetailOptionalServices services = OrderDetailOptionalServices::current();
    if (!tab || !services.loadWorkshopSheet)
        co_return false;
    QPointer<QQuickItem> view = context;
    auto loading = services.loadWorkshopSheet(order);
    const QVariant sheet = co_await loading;
    // True although no pane was pushed: false would send the caller on to load the sheet again for
    // a page.
    if (!view || !sheet.isValid())
        co_return true;
    if (*tab == kOffersTab) {
        OffersListController::instance().showLinkedOrder(order);
        OffersListController::instance().setLinkedWorkOrderSheet(sheet);
        OffersListController::instance().pushLinkedPane(OffersCompositionLinkedPane::WorkOrder);
        co_return true;
    }
    OrdersListController::instance().selectOrderForComposition(order.id());
    OrdersListController::instance().setLinkedWorkOrderSheet(sheet);
    // The layout is measured after the wait, so a window resized while the sheet loaded counts
    // with its new size.
    OrdersListController::instance().pushCompositionLinkedPane(OrdersDesktopExtendedPane::workOrder, isDesktop(view));
    co_return true;
}

QCoro::Task<bool> tryOpenAccountingInComposition(QQuickItem *context, std::optional<FinancialRecord> record, Order order)
{
    const std::optional<int> tab = compositionTab(context);
    if (!tab)
        co_return false;
    QPointer<QQuickItem> view = context;
    // A record handed in spares the read; otherwise the one of the order's active revision is
    // fetched.
    if (!record) {
        auto reading = OrderDetailPageServices::current().getFinancialRecord(order.id(), order.activeRevisionNumber());
        record = co_await reading;
    }
    // As with the work order, a vanished context or a missing record counts as handled and ends
    // the attempt without a pane.
    if (!view || !record)
        co_return true;
    if (*tab == kOffersTab) {
        OffersListController::instance().showLinkedOrder(order);
        OffersListController::instance().setLinkedFinancialRecord(QVariant::fromValue(*record));
        OffersListController::instance().pushLinkedPane(OffersCompositionLinkedPane::Accounting);
        co_return true;
    }
    OrdersListController::instance().selectOrderForComposition(order.id());
    OrdersListController::instance().setLinkedFinancialRecord(record);
    OrdersListController::instance().pushCompositionLinkedPane(OrdersDesktopExtendedPane::accounting, isDesktop(view));
    co_return true;
}

} // namespace quorvalin::OrderDetailCompositionNavigation
