/*
 * Shows a sheet of orders and returns the one picked. The orders become plain label rows for QML,
 * the sheet answers with a row index, and that index is looked up in the same list the rows were
 * built from. Rows and orders must therefore keep the same order.
 */
#include "features/offers/widgets/offer_linked_orders_picker_sheet.h"

#include "common/widgets/app_adaptive_sheet.h"
#include "common/widgets/app_popup_presenter.h"
#include "core/stores/app_settings.h"
#include "core/utils/label_translation.h"

#include <QVariantMap>

namespace quorvalin {

QString offerLinkedOrderRowLabel(const Order &order)
{
    // Orders carry no work-order number yet: every one is still unassigned.
    return order.sourceOfferNumber() + QStringLiteral(" · ") + LabelTranslation::translate(QStringLiteral("order_work_order_unassigned"));
}

QVariantList offerLinkedOrdersPickerRows(const std::vector<Order> &orders)
{
    QVariantList rows;
    for (const Order &order : orders)
        rows.append(QVariantMap{{QStringLiteral("label"), offerLinkedOrderRowLabel(order)}, {QStringLiteral("orderId"), order.id()}});
    return rows;
}

// The orders are taken by value, so the list stays alive and unchanged in the coroutine while the
// sheet is open.
QCoro::Task<std::optional<Order>> showOfferLinkedOrdersPickerSheet(QQuickItem *context, std::vector<Order> orders)
{
    QString title = LabelTranslation::translate(QStringLiteral("order_view_existing_count"));
    // The translated title carries a literal {count} placeholder; with three orders it is replaced
    // by "3".
    title.replace(QStringLiteral("{count}"), QString::number(orders.size()));
    const QVariantMap content{{QStringLiteral("sheetTitle"), title},
                              {QStringLiteral("rows"), offerLinkedOrdersPickerRows(orders)},
                              {QStringLiteral("isDark"), AppSettings::instance().isDark()}};
    AppPopupPresentation *presentation = AppPopupPresenter::present(
        context, AppAdaptiveSheet::kViewUrl,
        {{QStringLiteral("contentUrl"), kOfferLinkedOrdersPickerUrl},
         {QStringLiteral("contentProperties"), content},
         {QStringLiteral("options"), AppAdaptiveSheetOptions().toVariantMap()}});
    auto waiting = AppPopupPresenter::finished(presentation);
    const QVariant picked = co_await waiting;
    bool isIndex = false;
    const int index = picked.toInt(&isIndex);
    // A sheet closed without a usable number gives none, as does an index outside the list: with
    // three orders only 0 to 2 are accepted.
    if (!picked.isValid() || !isIndex || index < 0 || index >= static_cast<int>(orders.size()))
        co_return std::nullopt;
    const Order chosen = orders[static_cast<std::size_t>(index)];
    co_return chosen;
}

} // namespace quorvalin
