/*
 * Builds the type scale from a small table of steps, each turned into a text style for the
 * palette's appearance. The table holds the light values; the dark appearance ignores their weight
 * and muted flag.
 */
#include "common/theme/quorvalin_kit_typography.h"

#include "common/constants/app_ui_typography_constants.h"

namespace quorvalin {

namespace {

// One row of the scale, in the order that the brace lists in desktop() rely on.
struct KitTypeStep {
    double size;
    // Passed on as a factor, not a pixel height.
    double heightFactor;
    bool muted;
    // Used in the light appearance only; dark steps are all 400.
    int lightWeight;
};

AppTextStyle kitTypeStyle(const KitTypeStep &step, const QuorvalinKitColors &colors)
{
    // The four smallest steps are set tighter.
    const double letterSpacing = step.size <= 14 ? -0.3 : -0.5;
    const bool light = !colors.isDark;
    // For the step of size 12, light gives mutedForeground at weight 500, while dark gives
    // foreground at 400.
    const QColor color = light && step.muted ? colors.mutedForeground : colors.foreground;
    // The family is looked up for each size, so steps need not share one family name.
    return AppTextStyle(AppUiTypographyConstants::platformFontFamilyForSize(step.size), step.size,
                        light ? step.lightWeight : 400, letterSpacing)
        .withHeightFactor(step.heightFactor)
        .withColor(color);
}

} // namespace

QuorvalinKitTypography QuorvalinKitTypography::desktop(const QuorvalinKitColors &colors)
{
    QuorvalinKitTypography scale;
    scale.xs3 = kitTypeStyle({8, 1.0, true, 500}, colors);
    scale.xs2 = kitTypeStyle({10, 1.0, true, 500}, colors);
    scale.xs = kitTypeStyle({12, 1.0, true, 500}, colors);
    // The theme hands this step to the text field style, so resizing it resizes the hints too.
    scale.sm = kitTypeStyle({14, 1.25, false, 400}, colors);
    scale.md = kitTypeStyle({16, 1.5, false, 600}, colors);
    scale.lg = kitTypeStyle({18, 1.75, false, 600}, colors);
    scale.xl = kitTypeStyle({20, 1.75, false, 600}, colors);
    scale.xl2 = kitTypeStyle({22, 2.0, false, 700}, colors);
    scale.xl3 = kitTypeStyle({30, 2.25, false, 700}, colors);
    scale.xl4 = kitTypeStyle({36, 2.5, false, 700}, colors);
    scale.xl5 = kitTypeStyle({48, 1.0, false, 700}, colors);
    scale.xl6 = kitTypeStyle({60, 1.0, false, 700}, colors);
    scale.xl7 = kitTypeStyle({72, 1.0, false, 700}, colors);
    scale.xl8 = kitTypeStyle({96, 1.0, false, 700}, colors);
    return scale;
}

} // namespace quorvalin
