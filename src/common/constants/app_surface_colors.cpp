/*
 * Looks each surface up in the token set that MosaroColorTokens::resolve picks, then hands it on
 * unchanged or with its alpha raised to 1.
 */
#include "common/constants/app_surface_colors.h"

#include "common/constants/mosaro_color_tokens.h"

namespace quorvalin {

QColor AppSurfaceColors::scaffold(bool isDark)
{
    return MosaroColorTokens::resolve(isDark).scaffold();
}

QColor AppSurfaceColors::card(bool isDark)
{
    return MosaroColorTokens::resolve(isDark).card();
}

QColor AppSurfaceColors::sheet(bool isDark)
{
    QColor surface = MosaroColorTokens::resolve(isDark).sheetSurface();
    // The token's alpha is below full in both sets, for example 0xF7 in the light one; red, green
    // and blue stay.
    surface.setAlphaF(1);
    return surface;
}

QColor AppSurfaceColors::dialog(bool isDark)
{
    QColor surface = MosaroColorTokens::resolve(isDark).dialogSurface();
    surface.setAlphaF(1);
    return surface;
}

BoxDecoration AppSurfaceColors::pageDecoration(bool isDark)
{
    return BoxDecoration(scaffold(isDark), 0, std::nullopt);
}

} // namespace quorvalin
