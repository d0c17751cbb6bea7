#pragma once

#include "features/assembly_plan/models/assembly_reservation.h"
#include "features/auth/models/app_user.h"
#include "features/orders/models/order.h"

#include <optional>

namespace quorvalin {

// Who may change the plan.
namespace AssemblyPlanPolicy {

// The root user, a manager or an approver of orders.
bool canWriteReservations(const std::optional<AppUser> &user);
// canWriteReservations, and the reservation is a placeholder.
bool canMarkReservationDelivered(const AssemblyReservation &reservation, const std::optional<AppUser> &user);
// A signed-in user who may view the order.
bool canOpenOrderDetail(const Order &order, const std::optional<AppUser> &user);

} // namespace AssemblyPlanPolicy

} // namespace quorvalin
