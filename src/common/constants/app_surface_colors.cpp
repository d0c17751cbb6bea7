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

BoxDecoration AppSurfaceColors::pageDecoration(bool isDark)
{
    return BoxDecoration(scaffold(isDark), 0, std::nullopt);
}

} // namespace quorvalin
