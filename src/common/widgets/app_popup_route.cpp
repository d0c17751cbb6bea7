/*
 * Opens sheets and yes/no confirmations for QML and C++ callers, and lets content inside a panel
 * end that panel with a value. The show functions serve QML and run their work inside
 * AppPopupPresenter::forScript; the coroutines serve C++ and await the end of the panel. Both go
 * through the same present functions, which gather the content and its properties and hand them to
 * a presenter. The confirmations share one order: start the warning haptic, present, mark the
 * presentation as yes/no, attach the callback. Ending a panel runs the other way, from an item up
 * to the presentation that encloses it.
 */
#include "common/widgets/app_popup_route.h"

#include "common/constants/app_icons.h"
#include "common/mosaro/mosaro_modal_presentation.h"
#include "common/utils/app_scope_lookup.h"
#include "common/widgets/app_adaptive_sheet.h"
#include "common/widgets/app_kit_dialog.h"
#include "common/widgets/app_popup_presenter.h"
#include "core/utils/detached_task.h"
#include "platform/errors/state_error.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>

#include <functional>

namespace quorvalin {

namespace {

// The warning haptic that opens every confirmation; a failing haptic engine costs nothing.
void popupRouteWarn(AppHaptics &haptics)
{
    // Started without being awaited, so the caller goes on to open the panel at once instead of
    // after the haptic.
    DetachedTask::start(haptics.warning(), [](std::exception_ptr) {
        // Haptics are a courtesy: a platform that fails them leaves the confirmation as it is.
    });
}

} // namespace

AppPopupRoute::AppConfirmOptions AppPopupRoute::AppConfirmOptions::fromVariantMap(const QVariantMap &map)
{
    AppConfirmOptions options;
    // A missing key gives an invalid QVariant, whose toString is empty, so an absent text and an
    // empty one look the same from here on.
    options.confirmKey = map.value(QStringLiteral("confirmKey")).toString();
    options.confirmText = map.value(QStringLiteral("confirmText")).toString();
    // Needs its own check because the default is true and an invalid QVariant turns into false: an
    // empty map keeps destructive true, while { destructive: false } clears it.
    const QVariant destructive = map.value(QStringLiteral("destructive"));
    if (destructive.isValid())
        options.destructive = destructive.toBool();
    return options;
}

AppPopupPresentation *AppPopupRoute::presentationOf(const QQuickItem *item)
{
    return AppScopeLookup::enclosing<AppPopupPresentation>(item);
}

AppPopupPresentation *AppPopupRoute::presentationOf(QQuickItem *item)
{
    // The cast selects the const overload. Without it the call would resolve to this same function
    // and recurse without end.
    return presentationOf(static_cast<const QQuickItem *>(item));
}

bool AppPopupRoute::isAppPopupRoute(QQuickItem *item)
{
    // Asks for an enclosing popup of whatever origin, while pop needs an AppPopupPresentation.
    // True here therefore does not promise that pop will succeed for the same item.
    return AppScopeLookup::enclosingPopup(item) != nullptr;
}

bool AppPopupRoute::pop(QQuickItem *item, const QVariant &result)
{
    AppPopupPresentation *presentation = presentationOf(static_cast<const QQuickItem *>(item));
    if (!presentation)
        return false;
    presentation->pop(result);
    return true;
}

bool AppPopupRoute::pop(QQuickItem *item)
{
    // The invalid QVariant means that no answer was given, which differs from passing false.
    return pop(item, QVariant());
}

QObject *AppPopupRoute::showAppPopupAwareSheet(QQuickItem *context, QQmlComponent *dialogContent,
                                               QQmlComponent *sheetContent, const QJSValue &onFinished)
{
    // The lambda holds references to this call's parameters, so it is valid only while this call
    // lasts.
    return AppPopupPresenter::forScript(context, [&] { return presentAppPopupAwareSheet(context, dialogContent, sheetContent, onFinished); });
}

QObject *AppPopupRoute::showAppActionConfirmSheet(const QString &icon, const QString &actionKey, QQuickItem *context,
                                                  const QString &titleKey, const QVariantMap &options,
                                                  const QJSValue &onFinished)
{
    return AppPopupPresenter::forScript(context, [&] {
        // The loose QML map becomes typed options here, and the shared haptics are filled in; C++
        // callers of the present function pass both themselves.
        return presentAppActionConfirm(icon, actionKey, context, titleKey, AppConfirmOptions::fromVariantMap(options),
                                       AppHaptics::instance(), onFinished);
    });
}

QObject *AppPopupRoute::showMosaroActionConfirmSheet(const QString &actionKey, const QString &messageKey,
                                                     QQuickItem *context, bool isDark, const QString &titleKey,
                                                     const QVariantMap &options, const QJSValue &onFinished)
{
    return AppPopupPresenter::forScript(context, [&] {
        // A missing forceDialog reads as false through the invalid QVariant. That is the wanted
        // default, so no isValid check is needed as it is for destructive.
        return presentMosaroActionConfirm(actionKey, messageKey, context, isDark, titleKey,
                                          options.value(QStringLiteral("forceDialog")).toBool(), AppHaptics::instance(),
                                          onFinished);
    });
}

AppPopupPresentation *AppPopupRoute::presentAppPopupAwareSheet(QQuickItem *context, QQmlComponent *dialogContent,
                                                               QQmlComponent *sheetContent, const QJSValue &onFinished)
{
    // Decided by where context sits at the moment of the call. Just one of the two components is
    // used, and the result is not marked as yes/no, unlike in the confirmations.
    if (isAppPopupRoute(context))
        return AppKitDialog::present(
            context, {{QStringLiteral("contentComponent"), AppPopupPresenter::componentValue(dialogContent)}}, onFinished);
    return AppAdaptiveSheet::present(sheetContent, context, {}, onFinished);
}

AppPopupPresentation *AppPopupRoute::presentAppActionConfirm(const QString &icon, const QString &actionKey,
                                                             QQuickItem *context, const QString &titleKey,
                                                             const AppConfirmOptions &options, AppHaptics &haptics,
                                                             const QJSValue &onFinished)
{
    // Comes before presenting, so the haptic has already been started even if presenting then
    // fails.
    popupRouteWarn(haptics);
    // These names are the contract with the QML body, which gets them as contentProperties.
    // confirmKey and confirmText both go along, empty or not; no choice between them is made here.
    const QVariantMap body{
        {QStringLiteral("icon"), icon},
        {QStringLiteral("actionKey"), actionKey},
        {QStringLiteral("titleKey"), titleKey},
        {QStringLiteral("confirmKey"), options.confirmKey},
        {QStringLiteral("confirmText"), options.confirmText},
        {QStringLiteral("destructive"), options.destructive},
    };
    AppPopupPresentation *presentation = AppKitDialog::present(
        context, {{QStringLiteral("contentUrl"), QUrl(kAppConfirmUrl)}, {QStringLiteral("contentProperties"), body}});
    // present was called without a callback, so the yes/no mark can be set first and the callback
    // is never attached to a presentation that lacks it.
    presentation->setAnswersYesNo(true);
    presentation->setOnFinished(onFinished);
    return presentation;
}

AppPopupPresentation *AppPopupRoute::presentMosaroActionConfirm(const QString &actionKey, const QString &messageKey,
                                                                QQuickItem *context, bool isDark, const QString &titleKey,
                                                                bool forceDialog, AppHaptics &haptics,
                                                                const QJSValue &onFinished)
{
    popupRouteWarn(haptics);
    // isDark is needed twice, here for the content and below for the presenter. The icon is fixed,
    // so this confirmation takes none from its caller.
    const QVariantMap sheet{
        {QStringLiteral("isDark"), isDark},
        {QStringLiteral("actionKey"), actionKey},
        {QStringLiteral("messageKey"), messageKey},
        {QStringLiteral("titleKey"), titleKey},
        {QStringLiteral("icon"), AppIcons::trash()},
    };
    AppPopupPresentation *presentation = MosaroModalPresentation::present(
        context, isDark, forceDialog, {{QStringLiteral("contentUrl"), QUrl(kMosaroConfirmUrl)}, {QStringLiteral("contentProperties"), sheet}});
    // Same order as in presentAppActionConfirm: the mark first, then the callback.
    presentation->setAnswersYesNo(true);
    presentation->setOnFinished(onFinished);
    return presentation;
}

// A QCoro task starts running when it is called, so the sheet opens before the caller awaits
// anything. An error thrown while presenting is kept in the task and surfaces at the caller's
// co_await.
QCoro::Task<QVariant> AppPopupRoute::showAppPopupAwareSheetAndWait(QQuickItem *context, QQmlComponent *dialogContent,
                                                                   QQmlComponent *sheetContent)
{
    AppPopupPresentation *presentation = presentAppPopupAwareSheet(context, dialogContent, sheetContent);
    // The named local keeps the awaitable in the coroutine frame for the whole suspension.
    auto waiting = AppPopupPresenter::finished(presentation);
    const QVariant result = co_await waiting;
    co_return result;
}

// The strings and options are taken by value, so the coroutine frame owns its copies and does not
// depend on the caller's temporaries. haptics stays a reference.
QCoro::Task<bool> AppPopupRoute::confirmAppAction(QString icon, QString actionKey, QQuickItem *context, QString titleKey,
                                                  AppConfirmOptions options, AppHaptics &haptics)
{
    AppPopupPresentation *presentation = presentAppActionConfirm(icon, actionKey, context, titleKey, options, haptics);
    auto waiting = AppPopupPresenter::finished(presentation);
    const QVariant result = co_await waiting;
    // An invalid result also converts to false, so a panel that ends without an answer counts as a
    // no.
    co_return result.toBool();
}

QCoro::Task<bool> AppPopupRoute::confirmMosaroAction(QString actionKey, QString messageKey, QQuickItem *context,
                                                     bool isDark, QString titleKey, bool forceDialog, AppHaptics &haptics)
{
    AppPopupPresentation *presentation =
        presentMosaroActionConfirm(actionKey, messageKey, context, isDark, titleKey, forceDialog, haptics);
    auto waiting = AppPopupPresenter::finished(presentation);
    const QVariant result = co_await waiting;
    co_return result.toBool();
}

} // namespace quorvalin
