/*
 * Picks the badge's colours from the theme flag. The fill is the accent with a lower opacity, so
 * changing the accent changes both.
 */
#include "features/exchange_rates/constants/exchange_rate_badge_constants.h"

#include "common/constants/app_ui_color_constants.h"
#include "common/constants/color_opacity.h"

namespace quorvalin {

QColor ExchangeRateBadgeConstants::accentColor(bool isDark)
{
    return isDark ? AppUiColorConstants::textPrimary(true) : QColor(0x0F, 0x17, 0x2A);
}

QColor ExchangeRateBadgeConstants::fillColor(bool isDark)
{
    return ColorOpacity::withOpacity(accentColor(isDark), isDark ? kDarkFillOpacity : kLightFillOpacity);
}

} // namespace quorvalin
