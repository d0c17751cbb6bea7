/*
 * Asks twice before an offer is deleted and reports whether both answers were yes. The
 * presentation style is chosen once from the window and then used for both steps, which run
 * strictly one after the other. Nothing is deleted here; the caller acts on the result.
 */
#include "features/offers/widgets/offer_delete_confirm_sheet.h"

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

bool offerDeleteUsesMosaro(QQuickItem *context)
{
    // Without an item or a window there is no size to judge by, so the choice falls to the kit's
    // confirmation.
    const QQuickWindow *window = context ? context->window() : nullptr;
    if (!window)
        return false;
    AppShellMediaQuery query;
    query.size = QSizeF(window->width(), window->height());
    return MosaroPhoneLayout::usesModalPresentation(query, MosaroSinglePaneScope::contains(context));
}

// The keys are taken by value so that they live in the coroutine across the wait. The haptics
// object is only referenced and must outlive both steps.
QCoro::Task<bool> askOfferDeleteStep(QQuickItem *context, bool mosaro, QString titleKey, QString messageKey, QString actionKey,
                                     AppHaptics &haptics)
{
    if (mosaro) {
        auto asking = AppPopupRoute::confirmMosaroAction(actionKey, messageKey, context, AppSettings::instance().isDark(), titleKey,
                                                         false, haptics);
        const bool confirmed = co_await asking;
        co_return confirmed;
    }
    AppPopupRoute::AppConfirmOptions options;
    options.confirmKey = messageKey;
    options.destructive = true;
    auto asking = AppPopupRoute::confirmAppAction(AppIcons::trash(), actionKey, context, titleKey, options, haptics);
    const bool confirmed = co_await asking;
    co_return confirmed;
}

} // namespace

QCoro::Task<bool> showOfferDeleteConfirmSheet(QQuickItem *context, AppHaptics &haptics)
{
    // The item may be destroyed while the first question is open, so it is tracked weakly and
    // tested before the second.
    QPointer<QQuickItem> view = context;
    const bool mosaro = offerDeleteUsesMosaro(context);
    auto first = askOfferDeleteStep(context, mosaro, QStringLiteral("offer_delete_title"), QStringLiteral("offer_delete_confirm"),
                                    QStringLiteral("offer_delete_action"), haptics);
    const bool confirmed = co_await first;
    // A live item that has left its window also ends the flow with false, even after a yes.
    if (!confirmed || !view || !view->window())
        co_return false;
    auto second = askOfferDeleteStep(view, mosaro, QStringLiteral("offer_delete_second_title"),
                                     QStringLiteral("offer_delete_second_confirm"), QStringLiteral("offer_delete_second_action"), haptics);
    const bool confirmedTwice = co_await second;
    co_return confirmedTwice;
}

} // namespace quorvalin
