/*
 * Builds the two header title styles from the palette's foreground, both with the same tight
 * spacing and a line height factor of 1.
 */
#include "common/theme/quorvalin_kit_header_style.h"

#include "common/constants/app_ui_typography_constants.h"

namespace quorvalin {

QuorvalinKitHeaderStyle QuorvalinKitHeaderStyle::build(const QuorvalinKitColors &colors)
{
    QuorvalinKitHeaderStyle style;
    // The size appears twice, for the family lookup and for the style, so change both together.
    style.nestedTitle = AppTextStyle(AppUiTypographyConstants::platformFontFamilyForSize(20), 20, 500, -0.5)
                            .withHeightFactor(1.0)
                            .withColor(colors.foreground);
    style.rootTitle = AppTextStyle(AppUiTypographyConstants::platformFontFamilyForSize(24), 24, 600, -0.5)
                          .withHeightFactor(1.0)
                          .withColor(colors.foreground);
    return style;
}

} // namespace quorvalin
