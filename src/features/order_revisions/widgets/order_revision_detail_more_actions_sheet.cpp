/*
 * Shows the further actions of a revision in an adaptive sheet and runs the chosen one after the
 * sheet has finished. Actions travel to the sheet as text names, and the sheet's result is
 * compared with the same names on the way back. Only reject and cancel have a callback here.
 */
#include "features/order_revisions/widgets/order_revision_detail_more_actions_sheet.h"

#include "common/widgets/app_adaptive_sheet.h"
#include "common/widgets/app_popup_presenter.h"

#include <QQuickItem>
#include <QVariant>
#include <QVariantMap>

#include <utility>

namespace quorvalin {

QString OrderRevisionDetailActionNames::name(OrderRevisionDetailActionId action)
{
    // These names are shared with the QML sheet, so renaming one here means renaming it there. The
    // switch has no default, which lets a compiler warn when a new action is left out.
    switch (action) {
    case OrderRevisionDetailActionId::createOffer: return QStringLiteral("createOffer");
    case OrderRevisionDetailActionId::editPricing: return QStringLiteral("editPricing");
    case OrderRevisionDetailActionId::approve: return QStringLiteral("approve");
    case OrderRevisionDetailActionId::reject: return QStringLiteral("reject");
    case OrderRevisionDetailActionId::cancel: return QStringLiteral("cancel");
    case OrderRevisionDetailActionId::close: return QStringLiteral("close");
    }
    // Reached only for a value outside the listed actions; the name is then empty.
    return {};
}

QStringList OrderRevisionDetailActionNames::names(const std::vector<OrderRevisionDetailActionId> &actions)
{
    // Keeps the order and any repeats of the given actions.
    QStringList result;
    for (const OrderRevisionDetailActionId action : actions)
        result.append(name(action));
    return result;
}

// The actions and both callbacks are taken by value, so they stay alive in the coroutine's frame
// while the sheet is open.
QCoro::Task<void> showOrderRevisionDetailMoreActionsSheet(std::vector<OrderRevisionDetailActionId> actions, QQuickItem *context,
                                                          bool isDark, bool isBusy, std::function<void()> onReject,
                                                          std::function<void()> onCancel)
{
    const QVariantMap properties{{QStringLiteral("actionNames"), OrderRevisionDetailActionNames::names(actions)},
                                 {QStringLiteral("isDark"), isDark},
                                 {QStringLiteral("isBusy"), isBusy}};
    AppAdaptiveSheetOptions options;
    // Taller content scrolls inside the sheet.
    options.bottomSheetMainAxisMaxRatio = 0.92;
    AppPopupPresentation *presentation = AppPopupPresenter::present(context, AppAdaptiveSheet::kViewUrl,
                                                                    {{QStringLiteral("contentUrl"), kOrderRevisionDetailMoreActionsSheetUrl},
                                                                     {QStringLiteral("contentProperties"), properties},
                                                                     {QStringLiteral("options"), options.toVariantMap()}});
    auto waiting = AppPopupPresenter::finished(presentation);
    const QVariant chosen = co_await waiting;
    // A result that is not a string becomes an empty name, which matches neither action, so
    // nothing runs.
    const QString action = chosen.typeId() == QMetaType::QString ? chosen.toString() : QString();
    // An empty callback is skipped, since calling an empty std::function would throw. The callback
    // runs before this task completes, so whoever awaits the task continues after it returns.
    if (action == OrderRevisionDetailActionNames::name(OrderRevisionDetailActionId::reject) && onReject)
        onReject();
    else if (action == OrderRevisionDetailActionNames::name(OrderRevisionDetailActionId::cancel) && onCancel)
        onCancel();
}

} // namespace quorvalin
