/*
 * Maps interface roles to colours: many come straight from the resolved token set, while the faded
 * ones pass through ColorOpacity and the card border uses literals of its own. cardDecoration
 * joins the card token, kCardRadius and cardBorderSide into one value.
 */
#include "common/constants/app_ui_color_constants.h"

#include "common/constants/color_opacity.h"
#include "common/constants/mosaro_color_tokens.h"

namespace quorvalin {

namespace {

// The light accent, fixed: disabled primary buttons keep it in both appearances' light form.
const QColor kUiColorLightAccent(0x2E, 0x45, 0x68);

} // namespace

QColor AppUiColorConstants::textPrimary(bool isDark)
{
    return MosaroColorTokens::resolve(isDark).textPrimary();
}

QColor AppUiColorConstants::textMuted(bool isDark)
{
    return MosaroColorTokens::resolve(isDark).textMuted();
}

QColor AppUiColorConstants::textHint(bool isDark)
{
    return MosaroColorTokens::resolve(isDark).textHint();
}

QColor AppUiColorConstants::actionBg(bool isDark)
{
    return MosaroColorTokens::resolve(isDark).accent();
}

QColor AppUiColorConstants::destructiveAction(bool isDark)
{
    return MosaroColorTokens::resolve(isDark).danger();
}

QColor AppUiColorConstants::groupedListDivider(bool isDark)
{
    return MosaroColorTokens::resolve(isDark).divider();
}

QColor AppUiColorConstants::segmentUnselectedBg(bool isDark)
{
    return MosaroColorTokens::resolve(isDark).surfaceMuted();
}

QColor AppUiColorConstants::navInactiveFg(bool isDark)
{
    // Replacing the alpha loses nothing here, because textMuted is opaque in both sets; 0.82
    // becomes alpha 209.
    return ColorOpacity::withOpacity(textMuted(isDark), isDark ? 0.82 : 0.78);
}

QColor AppUiColorConstants::primaryButtonDisabledFg(bool isDark)
{
    // The light form fades the constant above, not the accent token, so a changed token does not
    // reach disabled buttons.
    return isDark ? ColorOpacity::withOpacity(Qt::white, 0.45) : ColorOpacity::withOpacity(kUiColorLightAccent, 0.55);
}

QColor AppUiColorConstants::primaryButtonDisabledBg(bool isDark)
{
    // The fill is fainter than the label: alpha 31 against 115 in dark, 89 against 140 in light.
    return isDark ? ColorOpacity::withOpacity(Qt::white, 0.12) : ColorOpacity::withOpacity(kUiColorLightAccent, 0.35);
}

BorderSide AppUiColorConstants::cardBorderSide(bool isDark)
{
    // These literals repeat the border tokens of the two sets, so changing a token leaves the card
    // border as it is.
    return BorderSide(isDark ? QColor(0x2E, 0x35, 0x50) : QColor(0xE2, 0xE4, 0xEC), 0.5);
}

BoxDecoration AppUiColorConstants::cardDecoration(bool isDark, bool withBorder)
{
    return BoxDecoration(MosaroColorTokens::resolve(isDark).card(), kCardRadius,
                         withBorder ? std::optional<BorderSide>(cardBorderSide(isDark)) : std::nullopt);
}

} // namespace quorvalin
