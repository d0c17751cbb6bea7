/*
 * Offers orders as rows in a sheet and turns the id the sheet closes with back into the full
 * order. The rows are built from the list for QML, while the coroutine keeps its own copy of that
 * list to look the id up after the wait.
 */
#include "features/assembly_plan/widgets/assembly_plan_link_order_sheet.h"

#include "features/assembly_plan/utils/assembly_plan_order_rows.h"
#include "common/widgets/app_popup_presenter.h"
#include "features/assembly_plan/widgets/assembly_kit_sheet.h"

#include <QUrl>
#include <QVariantMap>

#include <algorithm>

namespace quorvalin {

AppPopupPresentation *presentAssemblyPlanLinkOrderSheet(QQuickItem *context, bool isDark, const std::vector<Order> &orders)
{
    return presentAssemblyKitSheet(context, QUrl(kAssemblyPlanLinkOrderSheetUrl),
                                   {{QStringLiteral("isDark"), isDark}, {QStringLiteral("rows"), AssemblyPlanOrderRows::linkRows(orders)}},
                                   AssemblyKitSheetOptions());
}

QCoro::Task<std::optional<Order>> showAssemblyPlanLinkOrderSheet(QQuickItem *context, bool isDark, std::vector<Order> orders)
{
    AppPopupPresentation *presentation = presentAssemblyPlanLinkOrderSheet(context, isDark, orders);
    auto waiting = AppPopupPresenter::finished(presentation);
    const QVariant result = co_await waiting;
    // Only a string counts as a choice; a dismissed sheet gives an invalid value and so none.
    if (result.userType() != QMetaType::QString)
        co_return std::nullopt;
    const QString orderId = result.toString();
    // With a repeated id the first order wins; an id that is not in the list gives none.
    const auto found = std::find_if(orders.begin(), orders.end(), [&](const Order &order) { return order.id() == orderId; });
    if (found == orders.end())
        co_return std::nullopt;
    const Order chosen = *found;
    co_return chosen;
}

} // namespace quorvalin
