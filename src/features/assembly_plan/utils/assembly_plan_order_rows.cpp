/*
 * Flattens orders into variant maps for the QML lists, keeping the sequence of the orders given.
 * Link rows and unscheduled rows are separate shapes with their own volume format, and each list
 * function applies its single-row function to every order. The map keys are the contract with the
 * QML rows, so a key renamed here has to be renamed there too.
 */
#include "features/assembly_plan/utils/assembly_plan_order_rows.h"

#include "core/utils/locale_number_helper.h"
#include "features/assembly_plan/utils/assembly_plan_item_display.h"
#include "features/offers/utils/list_material_type_label.h"
#include "features/orders/utils/order_work_order_display.h"

namespace quorvalin::AssemblyPlanOrderRows {

QString linkVolumeText(double volume)
{
    // QString::number ignores the locale, which keeps the decimal point in every language; 12.34
    // becomes "12.3".
    return QString::number(volume, 'f', 1);
}

QVariantMap linkRow(const Order &order)
{
    return {{QStringLiteral("orderId"), order.id()},
            {QStringLiteral("volumeText"), linkVolumeText(order.volume())},
            {QStringLiteral("customerTitle"), order.customerTitle()},
            {QStringLiteral("subtitle"), OrderWorkOrderDisplay::listLabel(order)}};
}

QVariantMap unscheduledRow(const Order &order, const QString &numberLanguage)
{
    // One badge feeds both the work order number and the revision line, so the two cannot come
    // from different sources.
    const std::optional<OrderWorkOrderBadge> badge = OrderWorkOrderDisplay::listLeadingBadge(order);
    // A missing address, badge or revision line becomes an empty string instead of a missing key,
    // so a row can bind to these fields without testing for undefined.
    return {{QStringLiteral("orderId"), order.id()},
            {QStringLiteral("customerTitle"), order.customerTitle()},
            {QStringLiteral("addressLine"), AssemblyPlanItemDisplay::orderAddressLine(order).value_or(QString())},
            {QStringLiteral("isOnHold"), order.isOnHold()},
            {QStringLiteral("workOrderNumber"), badge ? badge->number : QString()},
            {QStringLiteral("revisionLine"), badge ? badge->revisionLine.value_or(QString()) : QString()},
            {QStringLiteral("volumeText"), LocaleNumberHelper::format(numberLanguage, order.volume(), 2)},
            {QStringLiteral("materialLabel"), orderListMaterialLabel(order)},
            {QStringLiteral("isStainless"), isStainlessMaterial(order.isStainless(), order.material())},
            {QStringLiteral("isOfficial"), order.isOfficial()}};
}

QVariantList linkRows(const std::vector<Order> &orders)
{
    QVariantList rows;
    for (const Order &order : orders)
        rows.append(linkRow(order));
    return rows;
}

QVariantList unscheduledRows(const std::vector<Order> &orders, const QString &numberLanguage)
{
    QVariantList rows;
    for (const Order &order : orders)
        rows.append(unscheduledRow(order, numberLanguage));
    return rows;
}

} // namespace quorvalin::AssemblyPlanOrderRows
