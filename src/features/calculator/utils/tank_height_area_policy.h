#pragma once

#include "features/auth/models/app_user.h"
#include "features/calculator/models/tank_module_counts.h"

#include <QStringList>

#include <optional>

namespace quorvalin {

// What a tall tank on a small footprint means for pricing: it blocks pricing for most users,
// while managers and the root user may go on and are warned to anchor the tank. The manager
// flag is read from the process-wide settings; the user may be absent (nobody signed in).
namespace TankHeightAreaPolicy {

bool mayBypassHardBlock(const std::optional<AppUser> &user);
bool hardBlocksPricing(const TankModuleCounts &tank, const std::optional<AppUser> &user);
// Not hard-blocked and within every size limit.
bool canProceedToPricing(const TankModuleCounts &tank, const std::optional<AppUser> &user);
// Empty without a height-area error; otherwise its messages and, for users who may bypass the
// block, the anchoring warning last.
QStringList warningMessages(const TankModuleCounts &tank, const std::optional<AppUser> &user);

} // namespace TankHeightAreaPolicy

} // namespace quorvalin
