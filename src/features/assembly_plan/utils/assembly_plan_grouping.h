#pragma once

#include "features/assembly_plan/models/assembly_plan_day_group.h"
#include "features/assembly_plan/models/assembly_reservation.h"
#include "features/orders/models/order.h"
#include "features/reporting/models/reporting_period.h"

#include <vector>

namespace quorvalin {

namespace AssemblyPlanGrouping {

// One group per shown day of the period, in day order: the day's orders (cancelled ones left
// out) and reservations (a placeholder hidden where its linked order shows), open entries before
// finished ones, each part by sort time, then by id.
std::vector<AssemblyPlanDayGroup> buildWeekGroups(const ReportingPeriod &period, const std::vector<Order> &orders,
                                                  const std::vector<AssemblyReservation> &reservations);
// The entry's sort time: an order's plan sort time, else its assignment time, else its creation
// time; a reservation's sort time, else its creation time.
LocalDateTime sortTimeOf(const AssemblyPlanItem &item);
// A fully completed order, or a delivered placeholder. A day block never is.
bool isFinished(const AssemblyPlanItem &item);

} // namespace AssemblyPlanGrouping

} // namespace quorvalin
