/*
 * Computes the switch's colours and thumb stretch from its progress and the dark flag. Most
 * colours are a blend between an off and an on colour through lerp, which clamps the progress, so
 * a value that overshoots 0..1 stays at the end colour.
 */
#include "common/widgets/app_stadium_switch_paint.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace quorvalin {

namespace {
const QColor kSwitchOn(0x34, 0xC7, 0x59);
const QColor kSwitchOffTrackLight(0xE5, 0xE5, 0xEA);
const QColor kSwitchOffBorderLight(0xD1, 0xD1, 0xD6);
const QColor kSwitchGray6(0xF2, 0xF2, 0xF7);
const QColor kSwitchGray5(0xE5, 0xE5, 0xEA);
const QColor kSwitchWhite(255, 255, 255);

QColor switchWhiteAlpha(int alpha)
{
    return QColor(255, 255, 255, alpha);
}
} // namespace

QColor AppStadiumSwitchPaint::lerp(const QColor &a, const QColor &b, double t)
{
    const QColor from = a.toRgb();
    const QColor to = b.toRgb();
    const double share = std::clamp(t, 0.0, 1.0);
    // Halfway from red 229 to 52 is 140.5, which rounds to 141.
    const auto channel = [share](int x, int y) { return qRound(x + (y - x) * share); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()),
                  channel(from.alpha(), to.alpha()));
}

QColor AppStadiumSwitchPaint::onColor()
{
    return kSwitchOn;
}

QColor AppStadiumSwitchPaint::trackBase(double t, bool isDark)
{
    // In dark mode the off track is translucent white, so its alpha rises from 61 to 255 along
    // with the colour change.
    return lerp(isDark ? switchWhiteAlpha(61) : kSwitchOffTrackLight, kSwitchOn, t);
}

QColor AppStadiumSwitchPaint::trackTop(double t, bool isDark)
{
    const QColor base = trackBase(t, isDark);
    // Lightened towards white in colour only: the base's alpha stays.
    QColor white = kSwitchWhite;
    white.setAlpha(base.alpha());
    // The lightening grows with progress: none when off, 14 percent when on, which takes red from
    // 52 to 80.
    return lerp(base, white, 0.14 * std::clamp(t, 0.0, 1.0));
}

QColor AppStadiumSwitchPaint::trackBorder(double t, bool isDark)
{
    QColor on = kSwitchOn;
    on.setAlphaF(0.35);
    // Alpha is blended too: the light border fades from 255 to about 89, while the dark one rises
    // from 51 to the same value.
    return lerp(isDark ? switchWhiteAlpha(51) : kSwitchOffBorderLight, on, t);
}

QColor AppStadiumSwitchPaint::glow(double t)
{
    QColor glow = kSwitchOn;
    glow.setAlphaF(t > 0.02 ? 0.22 * std::clamp(t, 0.0, 1.0) : 0.0);
    return glow;
}

QColor AppStadiumSwitchPaint::thumbColor(bool isDark)
{
    return isDark ? kSwitchGray6 : kSwitchWhite;
}

QColor AppStadiumSwitchPaint::thumbGradientTop(bool isDark)
{
    return lerp(thumbColor(isDark), kSwitchWhite, 0.2);
}

QColor AppStadiumSwitchPaint::thumbGradientBottom(bool isDark)
{
    return lerp(thumbColor(isDark), isDark ? kSwitchGray5 : kSwitchGray6, 0.25);
}

QColor AppStadiumSwitchPaint::thumbInnerOutline(bool isDark)
{
    QColor outline = kSwitchWhite;
    outline.setAlphaF(isDark ? 0.30 : 0.65);
    return outline;
}

double AppStadiumSwitchPaint::thumbStretch(double t)
{
    const double travel = std::clamp(t, 0.0, 1.0);
    // The stretch is a triangle over the travel: 1.05 at a quarter, 1.1 at the middle, 1.05 again
    // at three quarters.
    return std::clamp(1 + (1 - 2 * std::abs(travel - 0.5)) * 0.1, 1.0, kMaxStretch);
}

} // namespace quorvalin
