/*
 * Builds the input styling for one brightness: isDark goes to the shared constants for the text
 * colour and the hint style, while the error colour is set without it.
 */
#include "common/app_input/app_input_theme.h"

#include "common/constants/app_ui_color_constants.h"
#include "common/constants/app_ui_typography_constants.h"

namespace quorvalin {

AppInputTheme AppInputTheme::resolve(bool isDark)
{
    AppInputTheme theme;
    theme.textStyle = AppTextStyle(AppUiTypographyConstants::platformFontFamily(), kTextSize, kTextWeight, 0)
                          .withColor(AppUiColorConstants::textPrimary(isDark));
    theme.hintStyle = AppUiTypographyConstants::inputHintStyle(isDark, kTextSize);
    theme.errorColor = QColor(0xDC, 0x26, 0x26);
    return theme;
}

} // namespace quorvalin
