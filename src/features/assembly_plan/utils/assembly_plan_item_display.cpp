#include "features/assembly_plan/utils/assembly_plan_item_display.h"

namespace quorvalin::AssemblyPlanItemDisplay {

std::optional<QString> orderAddressLine(const Order &)
{
    return std::nullopt;
}

QString shortWeekdayLabel(const QString &)
{
    return {};
}

QString dayOfMonthLabel(const QString &)
{
    return {};
}

QString orderActionDialogTitle(const Order &)
{
    return {};
}

QString reservationTypeLabel(AssemblyReservationType)
{
    return {};
}

QString reservationTitle(const AssemblyReservation &)
{
    return {};
}

QStringList reservationDetailLines(const std::optional<Order> &, const AssemblyReservation &)
{
    return {};
}

} // namespace quorvalin::AssemblyPlanItemDisplay
