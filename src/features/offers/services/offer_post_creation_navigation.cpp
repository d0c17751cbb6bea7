/*
 * Moves the user from a finished offer to its detail page, or to its PDF with the detail page
 * below. Both paths first clear the pricing inputs and select the offers tab, then look for a
 * navigator, so those two steps happen even when no page can be opened. Pages are opened by
 * calling the QML StackView's own methods through its JavaScript engine, and a failed call becomes
 * a StateError. One path waits until the detail page closes; the other returns after pushing both
 * pages.
 */
#include "features/offers/services/offer_post_creation_navigation.h"

#include "common/image_crop/image_crop_editor_page.h"
#include "core/services/navigation_service.h"
#include "core/services/navigator_page_push.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/offers/pages/offer_detail/offer_detail_page_route.h"
#include "features/shell/controllers/app_shell_controller.h"
#include "platform/errors/state_error.h"

#include <QCoroSignal>
#include <QDebug>
#include <QJSEngine>
#include <QJSValue>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

namespace quorvalin::OfferPostCreationNavigation {

namespace {

// StackView's operation without a transition.
constexpr int kStackViewImmediate = 0;

// Pushes url so that it sits directly above the navigator's first page: the pages above that one
// are replaced by it.
QObject *pushAboveFirstPage(QQuickItem *navigator, const QUrl &url, const QVariantMap &properties, bool immediate)
{
    // The StackView methods are reached as script functions, which needs the engine that made the
    // navigator; an item created outside QML has none.
    QJSEngine *engine = qjsEngine(navigator);
    if (!engine)
        throw StateError(QStringLiteral("No navigator made by a QML engine to open %1 on.").arg(url.toString()));
    QJSValue stack = engine->toScriptValue(static_cast<QObject *>(navigator));
    const int depth = navigator->property("depth").toInt();
    QJSValue pushed;
    if (depth > 1) {
        // Index 0 is the first page, so index 1 is the lowest page to go. Replacing with it as the
        // target removes it and everything above: a stack of four pages ends with two, the first
        // and the new one.
        const QJSValue second = stack.property(QStringLiteral("get")).callWithInstance(stack, {QJSValue(1)});
        QJSValueList arguments{second, QJSValue(url.toString()), engine->toScriptValue(properties)};
        // The operation is the optional last argument; left out, StackView runs its usual
        // transition.
        if (immediate)
            arguments.append(QJSValue(kStackViewImmediate));
        pushed = stack.property(QStringLiteral("replace")).callWithInstance(stack, arguments);
    } else {
        QJSValueList arguments{QJSValue(url.toString()), engine->toScriptValue(properties)};
        if (immediate)
            arguments.append(QJSValue(kStackViewImmediate));
        pushed = stack.property(QStringLiteral("push")).callWithInstance(stack, arguments);
    }
    QObject *page = pushed.toQObject();
    // A script exception comes back as an error value and is not thrown in C++, so it must be
    // checked here; a result that is no object counts as a failure too.
    if (pushed.isError() || !page)
        throw StateError(QStringLiteral("%1 could not be opened: %2").arg(url.toString(), pushed.toString()));
    return page;
}

// Pushes url on top of the navigator without a transition.
QObject *pushOnTopAtOnce(QQuickItem *navigator, const QUrl &url, const QVariantMap &properties)
{
    QJSEngine *engine = qjsEngine(navigator);
    if (!engine)
        throw StateError(QStringLiteral("No navigator made by a QML engine to open %1 on.").arg(url.toString()));
    QJSValue stack = engine->toScriptValue(static_cast<QObject *>(navigator));
    // The stack must be passed as the instance, since the function taken from the property is not
    // bound to it.
    const QJSValue pushed = stack.property(QStringLiteral("push")).callWithInstance(
        stack, {QJSValue(url.toString()), engine->toScriptValue(properties), QJSValue(kStackViewImmediate)});
    QObject *page = pushed.toQObject();
    if (pushed.isError() || !page)
        throw StateError(QStringLiteral("%1 could not be opened: %2").arg(url.toString(), pushed.toString()));
    return page;
}

} // namespace

void resetConfiguratorPricingState(TankConfiguratorController &state)
{
    state.setDiscountPercent(0);
    state.setAdditionalMarginPercent(0);
    state.setAdditionalAmountInclVat(0);
    state.setManualPriceInclVat(0);
    state.setPaymentTypeAdjustmentPercent(0);
    state.setPaymentType(QString());
}

void resetConfiguratorPricingState()
{
    resetConfiguratorPricingState(tankConfigController());
}

QQuickItem *navigatorFor(QQuickItem *context)
{
    // The root navigator comes first, so the context may be null or already out of its window as
    // long as the root is mounted.
    if (QQuickItem *root = NavigationService::instance().mountedNavigator())
        return root;
    if (!context || !context->window())
        return nullptr;
    return ImageCropEditorPage::navigatorOf(context);
}

// The offer is taken by value, so the coroutine owns its copy and does not depend on the caller's
// object. The body runs at once up to co_await, and context is not used after that point. A
// StateError from opening the page reaches whoever awaits the task.
QCoro::Task<void> openOfferDetailAfterCreation(QQuickItem *context, Offer offer)
{
    resetConfiguratorPricingState();
    AppShellController::instance().openOffersTab();
    QQuickItem *navigator = navigatorFor(context);
    if (!navigator) {
        qDebug().noquote() << "Offer created: no navigator is shown; the detail of" << offer.id() << "does not open.";
        co_return;
    }
    // The guarded pointer turns null if the page is destroyed, so the check below ends the task
    // and no dead page is watched.
    QPointer<QObject> page = pushAboveFirstPage(navigator, OfferDetailPageRoute::pageUrl(), OfferDetailPageRoute::pageProperties(offer, true), false);
    auto watch = std::make_unique<NavigatorPageWatch>();
    if (!page)
        co_return;
    watch->watch(page);
    // If the page is already gone, the done signal will not come again, and awaiting it would
    // leave the task suspended. The watch lives in the coroutine frame and so outlasts the wait.
    if (!watch->isDone()) {
        auto closed = qCoro(watch.get(), &NavigatorPageWatch::done);
        co_await closed;
    }
}

void openPdfWithOfferDetailUnderneath(QQuickItem *context, const Offer &offer, const QUrl &pdfViewerUrl, const QVariantMap &pdfViewerProperties)
{
    resetConfiguratorPricingState();
    AppShellController::instance().openOffersTab();
    QQuickItem *navigator = navigatorFor(context);
    if (!navigator) {
        qDebug().noquote() << "Offer created: no navigator is shown; the PDF of" << offer.id() << "does not open.";
        return;
    }
    // The detail page must go first: it replaces the pages above the first one and would remove a
    // viewer pushed before it. Closing the viewer then shows the detail page.
    pushAboveFirstPage(navigator, OfferDetailPageRoute::pageUrl(), OfferDetailPageRoute::pageProperties(offer, true), true);
    pushOnTopAtOnce(navigator, pdfViewerUrl, pdfViewerProperties);
}

} // namespace quorvalin::OfferPostCreationNavigation
