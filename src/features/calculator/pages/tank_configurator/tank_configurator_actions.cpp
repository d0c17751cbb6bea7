/*
 * Runs the navigation and revision requests that leave the configurator, as coroutines with a thin
 * QML object in front that starts them detached. A revision request first collects sibling orders,
 * then sets the busy flag on the shared configurator controller, submits, and clears the flag
 * again. The calling view can vanish during any wait, so it is held in a QPointer and tested
 * before it is used again. The QML object also keeps computed properties that follow the tank and
 * the signed-in user.
 */
#include "features/calculator/pages/tank_configurator/tank_configurator_actions.h"

#include "core/services/navigator_page_push.h"
#include "core/stores/app_settings.h"
#include "core/utils/detached_task.h"
#include "core/utils/ui_yield.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/calculator/models/tank_module_counts.h"
#include "features/calculator/pages/tank_configurator/bom_and_cost_page_route.h"
#include "features/calculator/pages/tank_configurator/price_adjustment_page_route.h"
#include "features/calculator/pages/tank_configurator/revision_request_context.h"
#include "features/calculator/pages/tank_configurator/tank_configurator_revision_services.h"
#include "features/calculator/services/configurator_revision_access.h"
#include "features/calculator/utils/tank_height_area_policy.h"
#include "features/order_revisions/models/order_revision_requested_configuration.h"
#include "features/shell/utils/app_shell_access_policy.h"
#include "platform/errors/attempt.h"

#include <QDebug>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

namespace quorvalin {

namespace {

// Still on screen: the item exists, sits in a window and its page has not been removed.
bool configuratorViewShown(const QPointer<QQuickItem> &context)
{
    // The QPointer turns null when the item is destroyed; an item can also outlive its window, so
    // both are tested.
    if (!context || !context->window())
        return false;
    for (const QQuickItem *item = context; item; item = item->parentItem()) {
        // Items that do not declare pageRemoved give an invalid QVariant and are passed over; one
        // ancestor with the value true is enough to count the view as gone.
        const QVariant gone = item->property("pageRemoved");
        if (gone.isValid() && gone.toBool())
            return false;
    }
    return true;
}

// The configurator page around the context: the item that can take the finished request.
QQuickItem *configuratorPageOf(QQuickItem *context)
{
    for (QQuickItem *item = context; item; item = item->parentItem()) {
        // The lookup needs the exact signature. A QML function with an untyped parameter is listed
        // with QVariant, so giving that parameter another type on the page would make this search
        // miss it.
        if (item->metaObject()->indexOfMethod("finishRevisionRequest(QVariant)") >= 0)
            return item;
    }
    return nullptr;
}

// The part of a revision request that runs under the busy flag.
QCoro::Task<void> submitUnderBusyFlag(QPointer<QQuickItem> context, Order order, QList<Order> siblings)
{
    // The view may go away during this wait, so it is tested before anything is submitted.
    auto yielding = yieldToUi();
    co_await yielding;
    if (!configuratorViewShown(context))
        co_return;
    // Read only now, after the siblings sheet and the wait above, so the request carries the tank
    // as it stands at submission and not as it was when the action was started.
    const OrderRevisionRequestedConfiguration configuration = OrderRevisionRequestedConfiguration::fromTankConfigurator(tankConfigController());
    auto submitting = TankConfiguratorRevisionServices::current().submitRevisionRequest(order, siblings, configuration);
    const std::optional<OrderRevision> revision = co_await submitting;
    // Without a revision the page stays open and no error is raised. If the view went away
    // meanwhile, the revision has been answered but there is no page left to hand it to.
    if (!revision || !configuratorViewShown(context))
        co_return;
    // The page hands the new revision's id to whoever opened it.
    if (QQuickItem *page = configuratorPageOf(context))
        QMetaObject::invokeMethod(page, "finishRevisionRequest", Q_ARG(QVariant, QVariant(revision->id())));
}

} // namespace

namespace TankConfiguratorActions {

QCoro::Task<void> navigateToPriceAdjustment(QQuickItem *context)
{
    auto navigating = navigateToPriceAdjustment(context, AuthController::instance().currentUser());
    co_await navigating;
}

QCoro::Task<void> navigateToPriceAdjustment(QQuickItem *context, std::optional<AppUser> user)
{
    // The access check comes before the page lookup, so a user who is refused gets neither a page
    // nor the debug line.
    if (!AppShellAccessPolicy::canAccessConfigurator(user))
        co_return;
    const std::optional<QUrl> url = PriceAdjustmentPageRoute::pageUrl();
    if (!url) {
        qDebug().noquote() << "Price adjustment: no page is registered; nothing opens.";
        co_return;
    }
    auto showing = NavigatorPagePush::pushAndWait(context, *url);
    co_await showing;
}

QCoro::Task<void> navigateToBomAndCost(QQuickItem *context)
{
    auto showing = NavigatorPagePush::pushAndWait(context, BomAndCostPageRoute::pageUrl());
    co_await showing;
}

QCoro::Task<void> submitRevisionRequest(QQuickItem *context, Order order)
{
    auto submitting = submitRevisionRequest(context, std::move(order), AuthController::instance().currentUser());
    co_await submitting;
}

QCoro::Task<void> submitRevisionRequest(QQuickItem *context, Order order, std::optional<AppUser> user)
{
    TankConfiguratorController &state = tankConfigController();
    if (state.tankConfiguratorRevisionSubmitting())
        co_return;
    // The raw pointer is used only before the first wait; after that the item may have been
    // destroyed, and only the QPointer can tell.
    QPointer<QQuickItem> view = context;
    auto selecting = selectAdditionalRevisionOrders(context, order, user);
    const std::optional<QList<Order>> siblings = co_await selecting;
    // A second request may have started while the sheet was open.
    if (!siblings || !configuratorViewShown(view) || state.tankConfiguratorRevisionSubmitting())
        co_return;
    // The flag is raised only once the sheet has closed, so cancelling the sheet needs no
    // clean-up. No wait lies between the test above and this line, so on the UI thread no other
    // request can slip in between.
    state.setTankConfiguratorRevisionSubmitting(true);
    auto submitting = attempt(submitUnderBusyFlag(view, order, *siblings));
    // A failure is held in the result instead of leaving the coroutine here. That way the flag is
    // cleared first and the exception thrown on afterwards; otherwise one failed submission would
    // leave the flag set and block each later request.
    const Attempt<void> submitted = co_await submitting;
    tankConfigController().setTankConfiguratorRevisionSubmitting(false);
    if (submitted.failure)
        std::rethrow_exception(submitted.failure);
}

QCoro::Task<std::optional<QList<Order>>> selectAdditionalRevisionOrders(QQuickItem *context, Order order, std::optional<AppUser> user)
{
    QPointer<QQuickItem> view = context;
    TankConfiguratorRevisionServices &services = TankConfiguratorRevisionServices::current();
    auto loadingOrders = services.ordersBySourceOfferId(order.sourceOfferId());
    const QList<Order> candidates = co_await loadingOrders;
    QStringList candidateIds;
    for (const Order &candidate : candidates)
        candidateIds.append(candidate.id());
    auto loadingPending = services.pendingRevisionOrderIds(candidateIds);
    const QSet<QString> pending = co_await loadingPending;
    const QList<Order> eligible = services.eligibleSiblings(order, pending, candidates, user);
    // An empty list means "go on with this order alone", while nullopt means "stop". The sheet is
    // skipped here, and the caller tests the view itself before it submits.
    if (eligible.isEmpty())
        co_return QList<Order>();
    if (!configuratorViewShown(view))
        co_return std::nullopt;
    auto choosing = services.showSiblingsSheet(view, eligible);
    const std::optional<QList<Order>> chosen = co_await choosing;
    co_return chosen;
}

} // namespace TankConfiguratorActions

// Qt records the bindable properties read while a binding runs and runs it again when one of them
// changes. The reads cast to void exist only for that: without them, a new manager flag or
// language might leave old results standing.
TankConfiguratorActionsQml::TankConfiguratorActionsQml(QObject *parent) : QObject(parent)
{
    // Reads the user through the bindable, so each binding that calls this also depends on the
    // sign-in state. A null pointer, nobody signed in, becomes nullopt.
    const auto signedIn = [] {
        const std::shared_ptr<const AppUser> user = AuthController::instance().bindableCurrentUser().value();
        return user ? std::optional<AppUser>(*user) : std::nullopt;
    };
    // The policy reads the manager flag of the settings store itself; the messages are in the
    // interface language.
    m_heightAreaErrorMessages.setBinding([signedIn] {
        (void)AppSettings::instance().bindableIsManager().value();
        (void)AppSettings::instance().bindableLocale().value();
        return TankHeightAreaPolicy::warningMessages(TankModuleCounts::of(tankConfigController().bindableTankParams().value()), signedIn());
    });
    // The result is a plain bool without text, so unlike the messages it needs no dependency on
    // the language.
    m_hardBlocksPricing.setBinding([signedIn] {
        (void)AppSettings::instance().bindableIsManager().value();
        return TankHeightAreaPolicy::hardBlocksPricing(TankModuleCounts::of(tankConfigController().bindableTankParams().value()), signedIn());
    });
    m_hasCommercialRevisionAccess.setBinding([signedIn] { return ConfiguratorRevisionAccess::hasCommercialRevisionAccess(signedIn()); });
}

void TankConfiguratorActionsQml::navigateToPriceAdjustment(QQuickItem *context)
{
    // The qualified name picks the coroutine in the namespace; the unqualified one would find this
    // method itself.
    DetachedTask::start(TankConfiguratorActions::navigateToPriceAdjustment(context));
}

void TankConfiguratorActionsQml::navigateToBomAndCost(QQuickItem *context)
{
    DetachedTask::start(TankConfiguratorActions::navigateToBomAndCost(context));
}

void TankConfiguratorActionsQml::submitRevisionRequest(QQuickItem *context, RevisionRequestContext *revisionRequestContext)
{
    if (!revisionRequestContext) {
        qDebug().noquote() << "Revision request: no order was given; nothing is submitted.";
        return;
    }
    // The order is copied into the coroutine, so later changes to the context object, or its
    // destruction, do not affect a running request.
    DetachedTask::start(TankConfiguratorActions::submitRevisionRequest(context, revisionRequestContext->order()));
}

} // namespace quorvalin
