#pragma once

#include "features/auth/models/app_user.h"

#include <optional>

namespace quorvalin {

// Who may open the reporting tab.
namespace ReportingAccessPolicy {

// A signed-in member who is the root user, a manager (who reads every discount request), or
// holds viewAllRecords, approveOrders, enterProductionStages, enterAssemblyAndDelivery,
// createQuotes or createOrders.
bool canAccessReporting(const std::optional<AppUser> &user);

} // namespace ReportingAccessPolicy

} // namespace quorvalin
