/*
 * Decides whether a height-area error stops a tank from being priced and which messages go with
 * it. The validator finds the error, mayBypassHardBlock decides who may go on regardless, and the
 * other functions combine the two.
 */
#include "features/calculator/utils/tank_height_area_policy.h"

#include "core/stores/app_settings.h"
#include "core/utils/label_translation.h"
#include "core/utils/user_edit_policy.h"
#include "features/calculator/services/tank_validator.h"

namespace quorvalin::TankHeightAreaPolicy {

bool mayBypassHardBlock(const std::optional<AppUser> &user)
{
    // Checked before the user, so a manager passes even when no user is given.
    if (AppSettings::instance().isManager())
        return true;
    if (!user)
        return false;
    return UserEditPolicy::isRootUser(*user);
}

bool hardBlocksPricing(const TankModuleCounts &tank, const std::optional<AppUser> &user)
{
    return TankValidator::hasHeightAreaError(tank) && !mayBypassHardBlock(user);
}

bool canProceedToPricing(const TankModuleCounts &tank, const std::optional<AppUser> &user)
{
    // The height-area rule is left out of this validation because hardBlocksPricing has already
    // judged it; including it would stop the users who may bypass it.
    return !hardBlocksPricing(tank, user) && TankValidator().validateWithoutHeightArea(tank).isEmpty();
}

QStringList warningMessages(const TankModuleCounts &tank, const std::optional<AppUser> &user)
{
    if (!TankValidator::hasHeightAreaError(tank))
        return {};
    QStringList messages = TankValidator::heightAreaMessages(tank);
    if (mayBypassHardBlock(user))
        messages.append(translate(QStringLiteral("warn_height_area_must_be_anchored")));
    return messages;
}

} // namespace quorvalin::TankHeightAreaPolicy
