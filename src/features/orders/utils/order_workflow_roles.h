#pragma once

#include "features/auth/models/app_user.h"

namespace quorvalin {

// The roles the order workflow rules are written in.
namespace OrderWorkflowRoles {

// The root user or isManager.
bool isManager(const AppUser &user);
// A manager, or approveOrders.
bool isManagerOrApprover(const AppUser &user);

} // namespace OrderWorkflowRoles

} // namespace quorvalin
