/*
 * Works out sheet sizes and opens sheets through AppPopupPresenter, all with the same view URL.
 * Options from a script are read into AppAdaptiveSheetOptions, where an unusable entry leaves the
 * default standing, and go to the view as a map holding all four keys. The ways to open differ in
 * what they give back: a script's result, a presentation, or an awaited value. One of them also
 * takes over a session object and ties its life to the popup.
 */
#include "common/widgets/app_adaptive_sheet.h"

#include "common/widgets/app_popup_presenter.h"
#include "platform/errors/state_error.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <memory>

namespace quorvalin {

namespace {

// Leaves the value alone when the key is missing, the entry is no number, or the number is
// infinite or NaN; a numeric string such as "400" is accepted.
void adaptiveSheetReadOption(const QVariantMap &map, const char *key, double &value)
{
    const QVariant entry = map.value(QLatin1String(key));
    bool ok = false;
    const double number = entry.toDouble(&ok);
    if (entry.isValid() && ok && std::isfinite(number))
        value = number;
}

} // namespace

AppAdaptiveSheetOptions AppAdaptiveSheetOptions::fromVariantMap(const QVariantMap &map)
{
    AppAdaptiveSheetOptions options;
    adaptiveSheetReadOption(map, "bottomSheetMainAxisMaxRatio", options.bottomSheetMainAxisMaxRatio);
    adaptiveSheetReadOption(map, "sideSheetMaxWidth", options.sideSheetMaxWidth);
    adaptiveSheetReadOption(map, "sideSheetMinWidth", options.sideSheetMinWidth);
    adaptiveSheetReadOption(map, "sideSheetWidthFactor", options.sideSheetWidthFactor);
    return options;
}

QVariantMap AppAdaptiveSheetOptions::toVariantMap() const
{
    return {{QStringLiteral("bottomSheetMainAxisMaxRatio"), bottomSheetMainAxisMaxRatio},
            {QStringLiteral("sideSheetMaxWidth"), sideSheetMaxWidth},
            {QStringLiteral("sideSheetMinWidth"), sideSheetMinWidth},
            {QStringLiteral("sideSheetWidthFactor"), sideSheetWidthFactor}};
}

double AppAdaptiveSheet::resolveSideSheetWidth(double windowWidth, const AppAdaptiveSheetOptions &options)
{
    const double upper = std::min(windowWidth, options.sideSheetMaxWidth);
    // The minimum gives way to a narrow window, which also keeps the bounds in the order
    // std::clamp requires. With a minimum of 320 and a maximum of 480, a window 300 wide gives
    // 300; one 1000 wide at a factor of 0.4 gives 400.
    const double lower = std::min(options.sideSheetMinWidth, upper);
    return std::clamp(windowWidth * options.sideSheetWidthFactor, lower, upper);
}

double AppAdaptiveSheet::availableBottomSheetHeight(double windowHeight, double keyboardInset)
{
    // A keyboard taller than the window leaves 0, and a negative inset never gives more than the
    // window's height. The inner max keeps the upper bound from falling below 0.
    return std::clamp(windowHeight - keyboardInset, 0.0, std::max(0.0, windowHeight));
}

bool AppAdaptiveSheet::isSideSheet(QQuickItem *item)
{
    const QQuickWindow *window = item ? item->window() : nullptr;
    return window && isLandscape(window->width(), window->height());
}

double AppAdaptiveSheet::sideSheetWidth(double windowWidth, const QVariantMap &options)
{
    return resolveSideSheetWidth(windowWidth, AppAdaptiveSheetOptions::fromVariantMap(options));
}

double AppAdaptiveSheet::bottomSheetMaxHeight(double windowHeight, double keyboardInset, const QVariantMap &options)
{
    return availableBottomSheetHeight(windowHeight, keyboardInset) *
           AppAdaptiveSheetOptions::fromVariantMap(options).bottomSheetMainAxisMaxRatio;
}

// The map is read and written back so that the view gets defaults for absent options and no
// unknown keys.
QObject *AppAdaptiveSheet::show(QQmlComponent *content, QQuickItem *context, const QVariantMap &options,
                                const QJSValue &onFinished)
{
    return AppPopupPresenter::presentForScript(
        context, kViewUrl,
        {{QStringLiteral("contentComponent"), AppPopupPresenter::componentValue(content)},
         {QStringLiteral("options"), AppAdaptiveSheetOptions::fromVariantMap(options).toVariantMap()}},
        onFinished);
}

AppPopupPresentation *AppAdaptiveSheet::present(QQmlComponent *content, QQuickItem *context,
                                                const AppAdaptiveSheetOptions &options, const QJSValue &onFinished)
{
    return AppPopupPresenter::present(context, kViewUrl,
                                      {{QStringLiteral("contentComponent"), AppPopupPresenter::componentValue(content)},
                                       {QStringLiteral("options"), options.toVariantMap()}},
                                      onFinished);
}

QCoro::Task<QVariant> AppAdaptiveSheet::showAndWait(QQmlComponent *content, QQuickItem *context,
                                                    AppAdaptiveSheetOptions options)
{
    AppPopupPresentation *presentation = present(content, context, options);
    auto waiting = AppPopupPresenter::finished(presentation);
    const QVariant result = co_await waiting;
    co_return result;
}

AppPopupPresentation *AppAdaptiveSheet::presentWithSession(QObject *session, const QUrl &contentUrl, QQuickItem *context,
                                                          const AppAdaptiveSheetOptions &options)
{
    // Owns the session from the first line, so it is deleted if presenting throws.
    std::unique_ptr<QObject> owned(session);
    if (!session)
        throw StateError(QStringLiteral("The sheet needs a session."));
    // Keeps the QML engine from garbage-collecting the session once QML has seen it.
    QQmlEngine::setObjectOwnership(session, QQmlEngine::CppOwnership);
    AppPopupPresentation *presentation = AppPopupPresenter::present(
        context, kViewUrl,
        {{QStringLiteral("contentUrl"), contentUrl},
         {QStringLiteral("contentProperties"), QVariantMap{{QStringLiteral("session"), QVariant::fromValue(session)}}},
         {QStringLiteral("options"), options.toVariantMap()}});
    // The sheet's items read the session until they go with the popup.
    QObject *popup = presentation->popup();
    // The session becomes the popup's sibling, not its child, and deleteLater waits for the event
    // loop, so it outlasts the popup's own destruction. The shared parent still deletes it if that
    // goes first.
    owned.release()->setParent(popup->parent());
    QObject::connect(popup, &QObject::destroyed, session, &QObject::deleteLater);
    return presentation;
}

} // namespace quorvalin
