#pragma once

#include "features/auth/models/app_user.h"

#include <optional>

namespace quorvalin {

// Who may see reports, where their figures come from and which blocks they see. Every rule
// answers false without a user.
namespace ReportingAccessPolicy {

// A signed-in member who is the root user, a manager (who reads every discount request), or
// holds viewAllRecords, approveOrders, enterProductionStages, enterAssemblyAndDelivery,
// createQuotes or createOrders.
bool canAccessReporting(const std::optional<AppUser> &user);
// The source rules: at most one holds, and exactly one for a user with access.
bool usesCompanyRollups(const std::optional<AppUser> &user);
bool usesOpsClientAggregation(const std::optional<AppUser> &user);
bool usesScopedAggregation(const std::optional<AppUser> &user);
bool canViewProfitability(const std::optional<AppUser> &user);
bool canViewCommercialCards(const std::optional<AppUser> &user);

} // namespace ReportingAccessPolicy

} // namespace quorvalin
