/*
 * Combines the platform font family with fixed metrics; isDark changes only the colour, which is
 * resolved again on each call.
 */
#include "common/mosaro/mosaro_section_label_style.h"

#include "common/constants/app_ui_typography_constants.h"
#include "common/constants/mosaro_color_tokens.h"

namespace quorvalin {

AppTextStyle MosaroSectionLabelStyle::textStyle(bool isDark)
{
    return AppTextStyle(AppUiTypographyConstants::platformFontFamily(), 13, 500, 0)
        .withColor(MosaroColorTokens::resolve(isDark).textMuted());
}

} // namespace quorvalin
