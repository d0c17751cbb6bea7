/*
 * Lets the user tick which sibling orders join a revision. Orders become id and label rows for the
 * sheet, and the ids it returns are matched against the same siblings to get the orders back. C++
 * callers await the whole exchange, while QML can open the sheet with ready rows; both go through
 * one presenting helper.
 */
#include "features/order_revisions/widgets/order_revision_siblings_sheet.h"

#include "common/widgets/app_adaptive_sheet.h"
#include "common/widgets/app_popup_presenter.h"
#include "core/stores/app_settings.h"
#include "core/utils/locale_number_helper.h"
#include "features/orders/utils/order_work_order_display.h"

#include <QSet>
#include <QUrl>
#include <QVariantMap>

namespace quorvalin {

namespace {

AppPopupPresentation *presentSiblingsSheet(QQuickItem *context, const QVariantList &rows)
{
    return AppPopupPresenter::present(context, AppAdaptiveSheet::kViewUrl,
                                      {{QStringLiteral("contentUrl"), QUrl(OrderRevisionSiblingsSheet::kSheetUrl)},
                                       {QStringLiteral("contentProperties"), QVariantMap{{QStringLiteral("rows"), rows}}},
                                       {QStringLiteral("options"), AppAdaptiveSheetOptions().toVariantMap()}});
}

} // namespace

QVariantList OrderRevisionSiblingsSheet::rowsFor(const QList<Order> &siblings, const QString &numberLang)
{
    QVariantList rows;
    for (const Order &order : siblings) {
        // The parts are joined with " · ". Only the volume depends on numberLang.
        const QString label = order.sourceOfferNumber() + QStringLiteral(" · ") + OrderWorkOrderDisplay::localizedLabel(order)
            + QStringLiteral(" · ") + LocaleNumberHelper::format(numberLang, order.volume()) + QStringLiteral(" m³");
        // The id is what comes back in the sheet's answer; the label is for display only.
        rows.append(QVariantMap{{QStringLiteral("id"), order.id()}, {QStringLiteral("label"), label}});
    }
    return rows;
}

std::optional<OrderRevisionSiblingsSelection> OrderRevisionSiblingsSheet::selectionFrom(const QVariant &result, const QList<Order> &siblings)
{
    // Anything but a map counts as no answer. A map with no ticked ids is an answer, and gives a
    // selection without orders.
    if (result.userType() != QMetaType::QVariantMap)
        return std::nullopt;
    QSet<QString> ticked;
    for (const QVariant &id : result.toMap().value(QStringLiteral("orderIds")).toList())
        ticked.insert(id.toString());
    OrderRevisionSiblingsSelection selection;
    // Walking the siblings keeps their order and ignores unknown or repeated ids: with siblings A,
    // B, C and the answer C, A, C, the selection is A, C.
    for (const Order &order : siblings) {
        if (ticked.contains(order.id()))
            selection.orders.append(order);
    }
    return selection;
}

QObject *OrderRevisionSiblingsSheet::show(QQuickItem *context, const QVariantList &rows)
{
    // The lambda holds references to this call's arguments, so it is valid only until show
    // returns.
    return AppPopupPresenter::forScript(context, [&]() -> QObject * { return presentSiblingsSheet(context, rows); });
}

// The siblings are taken by value because they are needed again after the sheet has finished.
QCoro::Task<std::optional<OrderRevisionSiblingsSelection>> showOrderRevisionSiblingsSheet(QQuickItem *context, QList<Order> siblings)
{
    const QVariantList rows = OrderRevisionSiblingsSheet::rowsFor(siblings, AppSettings::instance().numberLangCode());
    AppPopupPresentation *presentation = presentSiblingsSheet(context, rows);
    auto waiting = AppPopupPresenter::finished(presentation);
    const QVariant result = co_await waiting;
    co_return OrderRevisionSiblingsSheet::selectionFrom(result, siblings);
}

} // namespace quorvalin
