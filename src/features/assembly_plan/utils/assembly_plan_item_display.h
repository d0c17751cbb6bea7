#pragma once

#include "features/assembly_plan/models/assembly_reservation.h"
#include "features/assembly_plan/models/assembly_reservation_type.h"
#include "features/orders/models/order.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quorvalin {

// Texts of single plan entries, in the interface language.
namespace AssemblyPlanItemDisplay {

// The order's city, trimmed; none when empty.
std::optional<QString> orderAddressLine(const Order &order);
// "Mon" ... "Sun".
QString shortWeekdayLabel(const QString &dateKey);
// The same by weekday number, Monday 1 to Sunday 7 (the month grid's header); "" otherwise.
QString shortWeekdayName(int weekday);
// "7", "21".
QString dayOfMonthLabel(const QString &dateKey);
// "1042 (Rev.2) - ABC Ltd.", the label alone without a customer, "Reservation" without a number.
QString orderActionDialogTitle(const Order &order);
// "DAY BLOCK", "RESERVATION".
QString reservationTypeLabel(AssemblyReservationType type);
// "Reservation" for a placeholder; a day block's note, or "Day closed".
QString reservationTitle(const AssemblyReservation &reservation);
// The linked order's work-order line; else a placeholder's customer, tank details and note.
QStringList reservationDetailLines(const std::optional<Order> &linkedOrder, const AssemblyReservation &reservation);

} // namespace AssemblyPlanItemDisplay

} // namespace quorvalin
