/*
 * Takes a clicked notification from its payload to an open page: it syncs discount requests,
 * checks user, company and navigator, then branches on the route. A payload that fails a check is
 * kept in m_pending, and processPendingIfNeeded later sends it down the same path. Orders and
 * offers are looked up before the tab switches, and their page is pushed only when the user may
 * view the record. Controllers and repositories are reached through replaceable functions, whose
 * defaults are filled in once at construction.
 */
#include "features/notifications/services/notification_navigation_service.h"

#include "core/app/app_repository_registry.h"
#include "core/services/company_context.h"
#include "core/services/navigation_service.h"
#include "core/services/navigator_page_push.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/notifications/services/discount_request_notification_sync.h"
#include "features/offers/pages/offer_detail/offer_detail_page_route.h"
#include "features/offers/repositories/offer_repository.h"
#include "features/offers/utils/offer_visibility.h"
#include "features/offers/utils/order_visibility.h"
#include "features/orders/pages/order_detail/order_detail_page_route.h"
#include "features/orders/repositories/order_repository.h"
#include "features/shell/controllers/app_shell_controller.h"

#include <QCoroSignal>
#include <QDebug>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>

namespace quorvalin {

namespace {

// The one slot shared by instance() and the test setter. As a function-local static it is built on
// first use, so it does not depend on the order in which other statics are set up.
std::unique_ptr<NotificationNavigationService> &sharedNavigationService()
{
    static std::unique_ptr<NotificationNavigationService> service;
    return service;
}

const QUrl kAnnouncementDetailPageUrl{QStringLiteral("qrc:/qt/qml/Quorvalin/features/announcements/pages/AnnouncementDetailPage.qml")};

QCoro::Task<void> pushAnnouncementDetailPage(QQuickItem *navigator, QString announcementId)
{
    auto pushing = NavigatorPagePush::pushAndWait(navigator, kAnnouncementDetailPageUrl, {{QStringLiteral("announcementId"), announcementId}});
    co_await pushing;
}

QCoro::Task<std::optional<Order>> findOrderInRegistry(QString orderId, AppUser viewer)
{
    AppRepositoryRegistry::ensureInitialized();
    auto finding = AppRepositoryRegistry::orderRepository()->getOrderById(std::move(orderId), std::move(viewer));
    std::optional<Order> order = co_await finding;
    co_return order;
}

QCoro::Task<std::optional<Offer>> findOfferInRegistry(QString offerId)
{
    AppRepositoryRegistry::ensureInitialized();
    auto finding = AppRepositoryRegistry::offerRepository()->getOfferById(std::move(offerId));
    std::optional<Offer> offer = co_await finding;
    co_return offer;
}

QCoro::Task<void> pushOrderDetailPage(QQuickItem *navigator, Order order)
{
    auto opening = OrderDetailPageRoute::open(navigator, std::move(order), {}, true);
    co_await opening;
}

QCoro::Task<void> pushOfferDetailPage(QQuickItem *navigator, Offer offer)
{
    auto pushing = OfferDetailPageRoute::push(navigator, std::move(offer), true);
    co_await pushing;
}

// Fills only the empty members, so a test can replace a single step and keep the rest. The methods
// call the members without checking them, and calling an empty std::function would throw
// std::bad_function_call. The lambdas fetch their singletons at each call, not here.
NotificationNavigationDependencies withNavigationDefaults(NotificationNavigationDependencies given)
{
    if (!given.syncDiscountRequests)
        given.syncDiscountRequests = &DiscountRequestNotificationSync::apply;
    if (!given.currentUser)
        given.currentUser = [] { return AuthController::instance().currentUser(); };
    if (!given.companyId)
        given.companyId = [] { return CompanyContext::instance().companyId(); };
    if (!given.navigator)
        given.navigator = [] { return NavigationService::instance().mountedNavigator(); };
    if (!given.findOrder)
        given.findOrder = &findOrderInRegistry;
    if (!given.findOffer)
        given.findOffer = &findOfferInRegistry;
    if (!given.openOrdersTab)
        given.openOrdersTab = [] { AppShellController::instance().openOrdersTab(); };
    if (!given.openOffersTab)
        given.openOffersTab = [] { AppShellController::instance().openOffersTab(); };
    if (!given.openSettingsTab)
        given.openSettingsTab = [] { AppShellController::instance().openSettingsTab(); };
    if (!given.pushOrder)
        given.pushOrder = &pushOrderDetailPage;
    if (!given.pushOffer)
        given.pushOffer = &pushOfferDetailPage;
    if (!given.pushAnnouncement)
        given.pushAnnouncement = &pushAnnouncementDetailPage;
    return given;
}

} // namespace

NotificationNavigationService &NotificationNavigationService::instance()
{
    std::unique_ptr<NotificationNavigationService> &service = sharedNavigationService();
    // Also true after setInstanceForTests(nullptr), which makes the next call build a default
    // service. References handed out earlier must not be used after a replacement.
    if (!service)
        service = std::make_unique<NotificationNavigationService>();
    return *service;
}

void NotificationNavigationService::setInstanceForTests(std::unique_ptr<NotificationNavigationService> service)
{
    sharedNavigationService() = std::move(service);
}

NotificationNavigationService::NotificationNavigationService() : NotificationNavigationService(NotificationNavigationDependencies{}) {}

NotificationNavigationService::NotificationNavigationService(NotificationNavigationDependencies dependencies)
    : m_dependencies(withNavigationDefaults(std::move(dependencies)))
{
}

QCoro::Task<void> NotificationNavigationService::openPayload(NotificationPayload payload)
{
    // The local copy keeps the callable and its captures in this frame while its task runs: a
    // coroutine lambda reads its captures from the lambda object, not from its own frame.
    const auto sync = m_dependencies.syncDiscountRequests;
    auto syncing = sync(payload);
    co_await syncing;

    // Read after the sync, since the user or the company may change during that wait.
    const QString companyId = m_dependencies.companyId();
    std::optional<AppUser> user = m_dependencies.currentUser();
    // A payload of company A clicked while company B is active is held, not opened in B. An empty
    // current company is refused by a check of its own, as it would otherwise equal a payload's
    // empty company id.
    if (!user || companyId.isEmpty() || companyId != payload.companyId()) {
        m_pending = payload;
        co_return;
    }
    QQuickItem *navigator = m_dependencies.navigator();
    if (!navigator) {
        m_pending = payload;
        co_return;
    }
    // A route that matches none of these opens nothing and is not held, although the sync above
    // has already run.
    const QString &route = payload.route();
    if (route == NotificationPayload::kRouteOrderDetail) {
        auto opening = openOrder(navigator, payload, *user);
        co_await opening;
    } else if (route == NotificationPayload::kRouteOfferDetail || route == NotificationPayload::kRouteOfferDetailEdit) {
        auto opening = openOffer(navigator, payload, *user);
        co_await opening;
    } else if (route == NotificationPayload::kRouteAnnouncementDetail) {
        auto opening = openAnnouncement(navigator, payload);
        co_await opening;
    }
}

QCoro::Task<void> NotificationNavigationService::processPendingIfNeeded()
{
    if (!m_pending)
        co_return;
    // Copied and cleared before opening, because openPayload may hold the payload again, for
    // example while the user is still signed out. A reset after the wait would throw that held
    // click away.
    const NotificationPayload payload = *m_pending;
    m_pending.reset();
    auto opening = openPayload(payload);
    co_await opening;
}

// Looks up the order, switches to the orders tab, then pushes the page. Without an order id,
// without a found order or without the right to view it, the user is left on the tab. A lookup
// that throws leaves before the tab is switched.
QCoro::Task<void> NotificationNavigationService::openOrder(QQuickItem *navigator, NotificationPayload payload, AppUser user)
{
    // The page may close long after: keep the navigator's end in view.
    const QPointer<QQuickItem> context = navigator;
    std::optional<Order> order;
    if (payload.orderId()) {
        const auto find = m_dependencies.findOrder;
        auto finding = find(*payload.orderId(), user);
        order = co_await finding;
    }
    const auto openTab = m_dependencies.openOrdersTab;
    openTab();
    // The navigator may be destroyed while the lookup runs; the QPointer then reads as null and
    // nothing is pushed.
    if (!order || !OrderVisibility::canViewOrder(*order, user) || !context)
        co_return;
    const auto push = m_dependencies.pushOrder;
    auto pushing = push(context.data(), *order);
    co_await pushing;
}

// Same order of steps as openOrder, for the offer's detail and edit routes alike: both end in the
// same pushed page. findOffer is not given the user, so canViewOffer is where this method applies
// the viewer's rights.
QCoro::Task<void> NotificationNavigationService::openOffer(QQuickItem *navigator, NotificationPayload payload, AppUser user)
{
    // Watched across the lookup, as a raw pointer would dangle if the navigator went away
    // meanwhile.
    const QPointer<QQuickItem> context = navigator;
    std::optional<Offer> offer;
    if (payload.offerId()) {
        const auto find = m_dependencies.findOffer;
        auto finding = find(*payload.offerId());
        offer = co_await finding;
    }
    const auto openTab = m_dependencies.openOffersTab;
    openTab();
    if (!offer || !OfferVisibility::canViewOffer(*offer, user) || !context)
        co_return;
    const auto push = m_dependencies.pushOffer;
    auto pushing = push(context.data(), *offer);
    co_await pushing;
}

// Passes on just the id, with no lookup and no visibility check. Nothing is awaited between
// fetching the navigator and the push, so the pointer is not watched as in the two methods above;
// a wait added before the push would call for a QPointer here too.
QCoro::Task<void> NotificationNavigationService::openAnnouncement(QQuickItem *navigator, NotificationPayload payload)
{
    const auto openTab = m_dependencies.openSettingsTab;
    openTab();
    // Without an id the settings tab is as far as the click goes.
    if (!payload.announcementId())
        co_return;
    const auto push = m_dependencies.pushAnnouncement;
    auto pushing = push(navigator, *payload.announcementId());
    co_await pushing;
}

} // namespace quorvalin
