/*
 * Chooses button colours from the tokens of the appearance by whether the button can be used.
 * Disabled primary colours are mixed in two layers: the accent over the card, then white over that
 * result.
 */
#include "common/mosaro/mosaro_button_colors.h"

#include "common/constants/mosaro_color_tokens.h"

#include <cmath>

namespace quorvalin {

namespace {

int blendedChannel(int top, double opacity, int under)
{
    // Rounds to the nearest whole channel value: 255 over 0 at 0.5 gives 127.5, stored as 128.
    return int(std::lround(top * opacity + under * (1.0 - opacity)));
}

} // namespace

QColor MosaroButtonColors::composited(const QColor &top, double opacity, const QColor &under)
{
    // Only red, green and blue are read, so any alpha in `top` is ignored; the strength comes from
    // `opacity` alone.
    return QColor(blendedChannel(top.red(), opacity, under.red()), blendedChannel(top.green(), opacity, under.green()),
                  blendedChannel(top.blue(), opacity, under.blue()));
}

QColor MosaroButtonColors::primaryBackground(bool isDark, bool enabled)
{
    const MosaroColorTokens &tokens = MosaroColorTokens::resolve(isDark);
    return enabled ? tokens.accent() : composited(tokens.accent(), 0.5, tokens.card());
}

QColor MosaroButtonColors::primaryContent(bool isDark, bool enabled)
{
    const QColor white(Qt::white);
    // Blends over the already mixed disabled background, not the plain accent: where that channel
    // is 128, white at half strength gives 192.
    return enabled ? white : composited(white, 0.5, primaryBackground(isDark, false));
}

QColor MosaroButtonColors::secondaryLabel(bool isDark, bool hasAction)
{
    const MosaroColorTokens &tokens = MosaroColorTokens::resolve(isDark);
    return hasAction ? tokens.accent() : tokens.textHint();
}

QColor MosaroButtonColors::destructiveBorder(bool isDark, bool enabled)
{
    const MosaroColorTokens &tokens = MosaroColorTokens::resolve(isDark);
    return enabled ? tokens.danger() : tokens.borderStrong();
}

QColor MosaroButtonColors::destructiveContent(bool isDark, bool enabled)
{
    const MosaroColorTokens &tokens = MosaroColorTokens::resolve(isDark);
    return enabled ? tokens.danger() : tokens.textHint();
}

} // namespace quorvalin
