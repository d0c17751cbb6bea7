/*
 * Computes the splash label colour by blending two theme colours, channel by channel.
 */
#include "features/gatekeeper/constants/splash_constants.h"

#include "common/constants/mosaro_color_tokens.h"

#include <cmath>

namespace quorvalin {

QColor SplashConstants::statusLabelColor(bool isDark)
{
    const MosaroColorTokens tokens = MosaroColorTokens::resolve(isDark);
    return lerp(tokens.textMuted(), tokens.textPrimary(), 0.4);
}

QColor SplashConstants::lerp(const QColor &from, const QColor &to, double factor)
{
    // Rounds to the nearest whole value: from 100 to 200 at 0.4 gives 140, from 200 to 100 gives
    // 160. The factor must lie between 0 and 1, or a channel can leave the 0 to 255 that QColor
    // accepts.
    const auto channel = [factor](int a, int b) { return int(std::lround(a + (b - a) * factor)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()),
                  channel(from.alpha(), to.alpha()));
}

} // namespace quorvalin
