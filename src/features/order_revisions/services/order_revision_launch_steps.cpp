/*
 * Supplies the functions through which the revision launcher reads the user and the stores, fills
 * the shared configurator and pushes pages. A replacement set lives in one static pointer, which
 * install() swaps. current() copies that set, or starts from an empty one, and withDefaults()
 * fills each empty member with the functions defined or named here, so the set handed out has no
 * empty member. A copy already handed out keeps its functions when another set is installed later.
 */
#include "features/order_revisions/services/order_revision_launch_steps.h"

#include "core/app/app_repository_registry.h"
#include "core/services/navigator_page_push.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/calculator/pages/tank_configurator/revision_request_context.h"
#include "features/exchange_rates/controllers/exchange_rate_controller.h"
#include "features/offers/pages/price_adjustment/price_adjustment_page_opener.h"
#include "features/offers/repositories/offer_repository.h"
#include "features/offers/services/tank_configurator_offer_loader.h"
#include "features/offers/utils/revision_offer_configurator_setup.h"
#include "features/order_revisions/pages/sales_setup/order_revision_sales_setup_page_route.h"
#include "features/order_revisions/services/order_revision_launcher.h"
#include "features/orders/repositories/order_revision_repository.h"
#include "platform/errors/attempt.h"

#include <QCoroSignal>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>

namespace quorvalin {

namespace {

const QUrl kConfiguratorPageUrl{QStringLiteral("qrc:/qt/qml/Quorvalin/features/calculator/pages/tank_configurator/TankConfiguratorPage.qml")};

// Returned by reference so that install() can assign through it. The static is made on the first
// call, so it exists whenever it is first asked for, whatever order the program's globals are set
// up in.
std::shared_ptr<const OrderRevisionLaunchSteps> &installedSteps()
{
    static std::shared_ptr<const OrderRevisionLaunchSteps> steps;
    return steps;
}

// The order moves into a context object that first belongs to this coroutine and, once the page
// exists, to the page. The coroutine itself lasts until the page has closed, which is what lets a
// caller wait for it.
QCoro::Task<void> openConfigurator(QQuickItem *context, Order order)
{
    // The page reads the context for its whole life: it goes with the page.
    auto request = std::make_unique<RevisionRequestContext>(std::move(order));
    // The context has no parent yet, and explicit C++ ownership keeps the QML engine's garbage
    // collector from deleting it once the page has it as a property.
    QQmlEngine::setObjectOwnership(request.get(), QQmlEngine::CppOwnership);
    QVariantMap properties{{QStringLiteral("revisionRequestContext"), QVariant::fromValue(static_cast<QObject *>(request.get()))}};
    QPointer<QObject> page = NavigatorPagePush::push(context, kConfiguratorPageUrl, properties);
    // Without a page the unique_ptr still owns the context and deletes it here; the caller sees
    // the same completion as after a closed page.
    if (!page)
        co_return;
    // From here the page deletes the context with its other children. Keeping the unique_ptr as
    // well would delete it when this coroutine ends, whatever the page still reads.
    request.release()->setParent(page);
    auto watch = std::make_unique<NavigatorPageWatch>();
    watch->watch(page);
    // The page may be finished before the wait begins. A signal emitted earlier is not delivered
    // again, so waiting for it then would not resume.
    if (!watch->isDone()) {
        auto closed = qCoro(watch.get(), &NavigatorPageWatch::done);
        co_await closed;
    }
}

QCoro::Task<void> openPriceAdjustment(QQuickItem *context, RevisionOfferContext revisionContext)
{
    // The page saves and attaches the revision offer itself; what it closes with is not needed.
    auto opening = PriceAdjustmentPageOpener::openForRevision(context, std::move(revisionContext));
    co_await opening;
}

// attempt() turns a failed refresh into a value, so the wait does not throw and the launcher goes
// on to the parent offer.
QCoro::Task<void> refreshExchangeRates()
{
    auto refreshing = attempt(ExchangeRateController::instance().refresh());
    const Attempt<bool> refreshed = co_await refreshing;
    // Pricing goes on with the rates already known when no new ones could be read.
    static_cast<void>(refreshed);
}

// The id is taken by value because a coroutine keeps its value parameters in its own frame, while
// a reference could outlive the caller's string.
QCoro::Task<std::optional<OrderRevision>> pendingRevisionOf(QString orderId)
{
    auto reading = AppRepositoryRegistry::orderRevisionRepository()->getPendingRevisionByOrderId(std::move(orderId));
    std::optional<OrderRevision> pending = co_await reading;
    co_return pending;
}

QCoro::Task<std::optional<Offer>> offerById(QString offerId)
{
    auto reading = AppRepositoryRegistry::offerRepository()->getOfferById(std::move(offerId));
    std::optional<Offer> offer = co_await reading;
    co_return offer;
}

// Only empty members are filled. A set with just currentUser and isShown, for example, keeps those
// two and gets the real stores, configurator and pages for the rest.
OrderRevisionLaunchSteps withDefaults(OrderRevisionLaunchSteps steps)
{
    if (!steps.currentUser)
        steps.currentUser = [] { return AuthController::instance().currentUser(); };
    if (!steps.pendingRevisionOf)
        steps.pendingRevisionOf = &pendingRevisionOf;
    if (!steps.offerById)
        steps.offerById = &offerById;
    // An item that has left the scene can still be alive but has no window, so being alive alone
    // does not count as shown.
    if (!steps.isShown)
        steps.isShown = [](QQuickItem *view) { return view && view->window(); };
    if (!steps.loadOrderIntoConfigurator)
        steps.loadOrderIntoConfigurator = [](const Order &order) { TankConfiguratorOfferLoader::loadFromOrder(order); };
    if (!steps.applyRevisionToConfigurator)
        steps.applyRevisionToConfigurator = [](const Order &order, const OrderRevision &revision) {
            // The requested tank goes in first, then the thickness overrides kept with the order.
            // The thicknesses therefore come from the order, not from the revision.
            TankConfiguratorController &configurator = TankConfiguratorController::instance();
            revision.requestedConfiguration().applyToTankConfigurator(configurator);
            configurator.hydrateThicknessOverrides(order.thicknessSnapshot());
        };
    if (!steps.refreshExchangeRates)
        steps.refreshExchangeRates = &refreshExchangeRates;
    if (!steps.applyParentOffer)
        steps.applyParentOffer = &RevisionOfferConfiguratorSetup::applyFromParentOffer;
    if (!steps.openConfigurator)
        steps.openConfigurator = &openConfigurator;
    if (!steps.openSalesSetup)
        steps.openSalesSetup = &OrderRevisionSalesSetupPageRoute::open;
    if (!steps.openPriceAdjustment)
        steps.openPriceAdjustment = &openPriceAdjustment;
    if (!steps.openDetailPage)
        steps.openDetailPage = &OrderRevisionDetailPageRoute::open;
    // The launcher asks for current() again when it starts, so an installed replacement of a
    // single page or store also holds inside this default.
    if (!steps.launchSalesOffer)
        steps.launchSalesOffer = &OrderRevisionLauncher::launchSalesOffer;
    return steps;
}

} // namespace

OrderRevisionLaunchSteps OrderRevisionLaunchSteps::current()
{
    // The set is copied, not referred to, because callers use it across waits during which another
    // one may be installed.
    const std::shared_ptr<const OrderRevisionLaunchSteps> &steps = installedSteps();
    return withDefaults(steps ? *steps : OrderRevisionLaunchSteps{});
}

void OrderRevisionLaunchSteps::install(std::shared_ptr<const OrderRevisionLaunchSteps> steps)
{
    installedSteps() = std::move(steps);
}

} // namespace quorvalin
