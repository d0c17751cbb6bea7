/*
 * Produces the assembly badge text of an order in the list, or nothing when the order has no
 * planned date or is fully completed. The label function checks showsBadge first and then fills
 * the translated text with the day range, falling back to the single planned date.
 */
#include "features/orders/utils/order_list_assembly_badge_display.h"

#include "common/utils/order_production_stage_resolver.h"
#include "core/utils/label_translation.h"
#include "features/assembly_plan/utils/assembly_plan_date_codec.h"
#include "features/assembly_plan/utils/order_assembly_occupancy.h"

#include <QDebug>

#include <exception>

namespace quorvalin::OrderListAssemblyBadgeDisplay {

namespace {

QString assemblyBadgeDays(const Order &order, const QString &numberLanguage)
{
    try {
        const QString range = OrderAssemblyOccupancy::rangeLabel(order, numberLanguage);
        if (!range.isEmpty())
            return range;
    } catch (const std::exception &error) {
        // A stored day key that does not read: the card shows the planned date instead.
        qDebug().noquote() << QStringLiteral("Order list assembly days of %1 unreadable: %2").arg(order.id(), QString::fromUtf8(error.what()));
    }
    // Reached when the range is empty or could not be read. The date is dereferenced unchecked, so
    // callers must have passed showsBadge first.
    return AssemblyPlanDateCodec::formatAssemblyDate(*order.plannedAssemblyDate(), numberLanguage);
}

} // namespace

bool showsBadge(const Order &order)
{
    return order.plannedAssemblyDate().has_value() && !OrderProductionStageResolver::isFullyCompleted(order);
}

std::optional<QString> label(const Order &order, const QString &numberLanguage)
{
    if (!showsBadge(order))
        return std::nullopt;
    // The translation decides where the days stand; a text without "{date}" comes back unchanged.
    return LabelTranslation::translate(QStringLiteral("order_list_assembly_date_format"))
        .replace(QStringLiteral("{date}"), assemblyBadgeDays(order, numberLanguage));
}

} // namespace quorvalin::OrderListAssemblyBadgeDisplay
