/*
 * Asks twice before an order is deleted and reports whether both steps were confirmed; the
 * deletion is the caller's. The form of the sheets is chosen once from the window, then each step
 * is asked through the same helper with its own texts. A refusal at the first step, or a view that
 * has left its window by then, ends the sequence with false and no second question.
 */
#include "features/orders/widgets/order_delete_confirm_sheet.h"

#include "common/constants/app_icons.h"
#include "common/mosaro/mosaro_phone_layout.h"
#include "common/mosaro/mosaro_single_pane_scope.h"
#include "common/shell_layout/app_shell_media_query.h"
#include "common/widgets/app_popup_route.h"
#include "core/stores/app_settings.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace quorvalin {

namespace {

bool orderDeleteUsesMosaro(QQuickItem *context)
{
    const QQuickWindow *window = context ? context->window() : nullptr;
    // Without a window there is no size to judge, so the standard form is used.
    if (!window)
        return false;
    AppShellMediaQuery query;
    query.size = QSizeF(window->width(), window->height());
    // Depends on the window's size and on whether the item lies in a single-pane scope.
    return MosaroPhoneLayout::usesModalPresentation(query, MosaroSinglePaneScope::contains(context));
}

QCoro::Task<bool> askOrderDeleteStep(QQuickItem *context, bool mosaro, bool forceDialog, QString titleKey, QString messageKey,
                                     QString actionKey)
{
    // forceDialog is passed on only in this form; the theme is read when the step is asked, so the
    // second step follows a theme changed in between.
    if (mosaro) {
        auto asking = AppPopupRoute::confirmMosaroAction(actionKey, messageKey, context, AppSettings::instance().isDark(), titleKey,
                                                         forceDialog);
        const bool confirmed = co_await asking;
        co_return confirmed;
    }
    AppPopupRoute::AppConfirmOptions options;
    options.confirmKey = messageKey;
    // Set here by hand for the standard form; the other call takes no such option.
    options.destructive = true;
    auto asking = AppPopupRoute::confirmAppAction(AppIcons::trash(), actionKey, context, titleKey, options);
    const bool confirmed = co_await asking;
    co_return confirmed;
}

} // namespace

QCoro::Task<bool> showOrderDeleteConfirmSheet(QQuickItem *context)
{
    // The first answer may come after the view was destroyed; the QPointer then reads null, where
    // the raw context would dangle.
    QPointer<QQuickItem> view = context;
    // Decided before the first wait and reused, so resizing the window between the steps does not
    // switch the form.
    const bool mosaro = orderDeleteUsesMosaro(context);
    auto first = askOrderDeleteStep(context, mosaro, false, QStringLiteral("order_delete_title"), QStringLiteral("order_delete_confirm"),
                                    QStringLiteral("order_delete_action"));
    const bool confirmed = co_await first;
    // The window is tested as well, since a living item may have been taken off screen and could
    // not present the second step.
    if (!confirmed || !view || !view->window())
        co_return false;
    // The final step always asks in a dialog, whatever form the first took.
    auto second = askOrderDeleteStep(view, mosaro, true, QStringLiteral("order_delete_second_title"),
                                     QStringLiteral("order_delete_second_confirm"), QStringLiteral("order_delete_second_action"));
    const bool confirmedTwice = co_await second;
    co_return confirmedTwice;
}

} // namespace quorvalin
