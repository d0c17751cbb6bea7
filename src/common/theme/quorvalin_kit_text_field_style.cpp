/*
 * Builds the text field's look from the palette, a base text style and the theme's border width
 * and disabled opacity. Some colours come from the palette and others are literals chosen by
 * isDark, so a token change reaches only part of the style.
 */
#include "common/theme/quorvalin_kit_text_field_style.h"

#include "common/constants/app_ui_color_constants.h"
#include "common/constants/app_ui_typography_constants.h"
#include "common/constants/color_opacity.h"

namespace quorvalin {

namespace {

// The kit's disabled form of a colour: its alpha scaled by the disabled opacity.
QColor textFieldDisabled(const QColor &color, double disabledOpacity)
{
    // Scaling keeps a translucent colour translucent: at opacity 0.5, alpha 1.0 becomes 0.5 and
    // alpha 0.4 becomes 0.2.
    return ColorOpacity::withOpacity(color, color.alphaF() * disabledOpacity);
}

} // namespace

QuorvalinKitTextFieldStyle QuorvalinKitTextFieldStyle::build(const QuorvalinKitColors &colors,
                                                             const AppTextStyle &baseTextStyle, double borderWidth,
                                                             double disabledOpacity)
{
    QuorvalinKitTextFieldStyle style;
    style.fill = colors.isDark ? QColor(0x16, 0x1B, 0x2E) : QColor(Qt::white);
    // Reads style.fill, so the fill must be assigned first.
    style.disabledFill = textFieldDisabled(style.fill, disabledOpacity);
    style.borderColor = colors.isDark ? QColor(0x43, 0x4C, 0x6A) : QColor(0xC2, 0xCC, 0xD9);
    style.focusedBorderColor = colors.primary;
    style.errorBorderColor = colors.error;
    // Starts from the palette's border role, not from borderColor above, so editing those literals
    // leaves the disabled outline unchanged.
    style.disabledBorderColor = textFieldDisabled(colors.border, disabledOpacity);
    style.borderWidth = borderWidth;
    style.radius = AppUiColorConstants::kInputRadius;
    // Only the family and size come from the base style; weight, spacing and colour are set here.
    style.hintStyle = AppTextStyle(baseTextStyle.family(), baseTextStyle.size(), 300, -0.3)
                          .withColor(AppUiColorConstants::textHint(colors.isDark));
    // The label stays at 12 whatever size the base style has.
    style.labelStyle = AppTextStyle(AppUiTypographyConstants::platformFontFamilyForSize(12), 12, 400, -0.3)
                           .withColor(colors.mutedForeground);
    style.labelPadding = EdgeInsets(4, 0, 0, 4);
    return style;
}

} // namespace quorvalin
