/*
 * Turns the window's size into the form of a modal panel, then opens that panel through
 * AppPopupPresenter. The size gives a navigation mode, the mode and the forceDialog flag give the
 * phoneSheet flag, and that flag travels to the popup view with isDark and the content. The size
 * and colour functions depend on their arguments alone, so QML can call them again whenever the
 * window changes. The three ways to open differ only in how content goes in and how the result
 * comes back.
 */
#include "common/mosaro/mosaro_modal_presentation.h"

#include "common/constants/color_opacity.h"
#include "common/constants/mosaro_color_tokens.h"
#include "common/shell_layout/app_shell_layout.h"
#include "common/widgets/app_popup_presenter.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSizeF>

#include <algorithm>

namespace quorvalin {

namespace {

ShellNavigationMode::Mode mosaroModalModeOf(QQuickItem *context)
{
    // Without an item, or with an item outside any window, the size stays a default QSizeF, which
    // is invalid (-1 by -1), and the mode is taken from that.
    const QQuickWindow *window = context ? context->window() : nullptr;
    const QSizeF size = window ? QSizeF(window->width(), window->height()) : QSizeF();
    return AppShellLayout::navigationMode(size);
}

} // namespace

bool MosaroModalPresentation::usesPhoneSheet(ShellNavigationMode::Mode mode, bool forceDialog)
{
    return !forceDialog &&
           (mode == ShellNavigationMode::PhoneBottomDock || mode == ShellNavigationMode::PhoneLandscapeLeftRail);
}

bool MosaroModalPresentation::phoneSheetIsSide(ShellNavigationMode::Mode mode)
{
    return mode == ShellNavigationMode::PhoneLandscapeLeftRail;
}

double MosaroModalPresentation::scrimOpacity(bool phoneSheet)
{
    return phoneSheet ? kPhoneSheetScrimOpacity : kDialogScrimOpacity;
}

double MosaroModalPresentation::sideSheetWidth(double windowWidth)
{
    // The outer min is needed because the clamp's floor can exceed a narrow window: 800 gives 368,
    // 1000 is held at 420, and 300 clamps up to 320 but ends at 300.
    return std::min(std::clamp(windowWidth * 0.46, 320.0, 420.0), std::max(0.0, windowWidth));
}

double MosaroModalPresentation::dialogMaxWidth(double windowWidth)
{
    return windowWidth >= 600 ? 420 : std::max(0.0, windowWidth - 56);
}

bool MosaroModalPresentation::usesPhoneSheetFor(double windowWidth, double windowHeight, bool forceDialog)
{
    return usesPhoneSheet(AppShellLayout::navigationMode(QSizeF(windowWidth, windowHeight)), forceDialog);
}

bool MosaroModalPresentation::phoneSheetIsSideFor(double windowWidth, double windowHeight)
{
    return phoneSheetIsSide(AppShellLayout::navigationMode(QSizeF(windowWidth, windowHeight)));
}

QColor MosaroModalPresentation::scrimColor(bool isDark, bool phoneSheet)
{
    return ColorOpacity::withOpacity(MosaroColorTokens::resolve(isDark).scrim(), scrimOpacity(phoneSheet));
}

QObject *MosaroModalPresentation::show(QQmlComponent *content, QQuickItem *context, bool isDark,
                                       const QVariantMap &options, const QJSValue &onFinished)
{
    // A missing option reads as false, so the window alone decides.
    const bool forceDialog = options.value(QStringLiteral("forceDialog")).toBool();
    return AppPopupPresenter::presentForScript(
        context, kViewUrl,
        {{QStringLiteral("contentComponent"), AppPopupPresenter::componentValue(content)},
         {QStringLiteral("isDark"), isDark},
         {QStringLiteral("phoneSheet"), usesPhoneSheet(mosaroModalModeOf(context), forceDialog)}},
        onFinished);
}

AppPopupPresentation *MosaroModalPresentation::present(QQuickItem *context, bool isDark, bool forceDialog,
                                                       QVariantMap content, const QJSValue &onFinished)
{
    // The map is taken by value, so these inserts leave the caller's map alone; they replace
    // entries of the same names in it.
    content.insert(QStringLiteral("isDark"), isDark);
    content.insert(QStringLiteral("phoneSheet"), usesPhoneSheet(mosaroModalModeOf(context), forceDialog));
    return AppPopupPresenter::present(context, kViewUrl, content, onFinished);
}

QCoro::Task<QVariant> MosaroModalPresentation::showAndWait(QQmlComponent *content, QQuickItem *context, bool isDark,
                                                           bool forceDialog)
{
    AppPopupPresentation *presentation = present(
        context, isDark, forceDialog, {{QStringLiteral("contentComponent"), AppPopupPresenter::componentValue(content)}});
    // Both item pointers are used only before the wait; after resuming, only the result is read.
    auto waiting = AppPopupPresenter::finished(presentation);
    const QVariant result = co_await waiting;
    co_return result;
}

} // namespace quorvalin
