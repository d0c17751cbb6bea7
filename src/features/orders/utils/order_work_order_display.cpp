/*
 * Builds the texts that identify an order by its work-order number: a full label, a list line, a
 * two-part badge and a file name token. A missing number is handled differently by each: the
 * labels say so in words, the badge is absent, and the token falls back to the order id. A
 * revision counts from 1 on.
 */
#include "features/orders/utils/order_work_order_display.h"

#include "core/utils/label_translation.h"

namespace quorvalin::OrderWorkOrderDisplay {

QString localizedLabel(const Order &order)
{
    if (!order.workOrderNumber())
        return LabelTranslation::translate(QStringLiteral("order_work_order_unassigned"));
    const QString number = QString::number(*order.workOrderNumber());
    // Number 3000 with revision 0 stays "3000"; with revision 2 it goes into the translated
    // revision format.
    if (order.activeRevisionNumber() < 1)
        return number;
    return LabelTranslation::translate(QStringLiteral("order_work_order_revision_label"))
        .replace(QStringLiteral("{number}"), number)
        .replace(QStringLiteral("{revision}"), QString::number(order.activeRevisionNumber()));
}

QString listLabel(const Order &order)
{
    // Wraps the full label, so the list line also carries the revision or the unassigned text.
    return LabelTranslation::translate(QStringLiteral("order_list_work_order_format"))
        .replace(QStringLiteral("{number}"), localizedLabel(order));
}

std::optional<OrderWorkOrderBadge> listLeadingBadge(const Order &order)
{
    // No badge at all, rather than one with an empty number.
    if (!order.workOrderNumber())
        return std::nullopt;
    OrderWorkOrderBadge badge;
    badge.number = QString::number(*order.workOrderNumber());
    // Otherwise revisionLine stays unset, which tells the row to leave that line out.
    if (order.activeRevisionNumber() >= 1) {
        badge.revisionLine = LabelTranslation::translate(QStringLiteral("order_list_work_order_revision_line"))
                                 .replace(QStringLiteral("{revision}"), QString::number(order.activeRevisionNumber()));
    }
    return badge;
}

QString fileNameToken(const Order &order)
{
    // The raw number without revision or translation, so the token does not change with the
    // language or a new revision.
    return order.workOrderNumber() ? QString::number(*order.workOrderNumber()) : order.id();
}

} // namespace quorvalin::OrderWorkOrderDisplay
