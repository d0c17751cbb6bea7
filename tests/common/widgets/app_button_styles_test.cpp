/*
 * Checks how the kind, theme, state and height of a button turn into colours, shape and padding.
 * One table feeds a parameterized test that resolves each row and compares the style field by
 * field. The separate tests after it cover the spinner colour, the helpers that lay a border over
 * a given style, and the radius that compact controls share with the popup menu.
 */
#include "common/theme/quorvalin_kit_theme.h"
#include "common/widgets/app_action_button_style.h"
#include "common/widgets/app_button_styles.h"
#include "common/widgets/app_compact_control_style.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quorvalin;

namespace {

// The fields up to height are the inputs, the rest the expected style. The table fills them by
// position, so a field added or moved here must be added or moved in every row.
struct ButtonStyleCase {
    const char *name;
    AppButtonStyles::Kind kind;
    bool isDark;
    bool enabled;
    bool hovered;
    double height;
    // Written as 0xAARRGGBB. A disabled state shows in the alpha: 0x592E4568 is the enabled fill
    // at 89 of 255, about 35 %.
    QRgb fill;
    QRgb border;
    double borderWidth;
    QRgb foreground;
    double radius;
    double horizontalPadding;
    double verticalPadding;
    double minHeight;
    // NaN: no maximum.
    double maxHeight;
};

// NaN equals nothing, not even itself, so the test has to ask std::isnan before it compares a
// maximum.
constexpr double kButtonStylesTestUnbounded = NAN;

// The outline kind turns compact below 44: 43.9 gives radius 10, no vertical padding and 43.9 as
// both minimum and maximum, while 44 keeps radius 14, padding 10 and no maximum. At 52 only the
// minimum grows. The destructive kind keeps its minimum of 44 even when asked for 30. Disabled
// wins over hovered, as the disabled rows with hovered set show no hover fill.
const ButtonStyleCase kButtonStyleCases[] = {
    {"primary light", AppButtonStyles::Primary, false, true, false, 44, 0xFF2E4568, 0x00000000, 0, 0xFFFFFFFF, 14, 16, 10, 44, kButtonStylesTestUnbounded},
    {"primary light hovered darkens", AppButtonStyles::Primary, false, true, true, 44, 0xFF2C4163, 0x00000000, 0, 0xFFFFFFFF, 14, 16, 10, 44, kButtonStylesTestUnbounded},
    {"primary dark hovered lightens", AppButtonStyles::Primary, true, true, true, 44, 0xFF1A64E8, 0x00000000, 0, 0xFFFFFFFF, 14, 16, 10, 44, kButtonStylesTestUnbounded},
    {"primary light disabled", AppButtonStyles::Primary, false, false, true, 44, 0x592E4568, 0x00000000, 0, 0x8C2E4568, 14, 16, 10, 44, kButtonStylesTestUnbounded},
    {"primary dark disabled", AppButtonStyles::Primary, true, false, false, 44, 0x1FFFFFFF, 0x00000000, 0, 0x73FFFFFF, 14, 16, 10, 44, kButtonStylesTestUnbounded},
    {"outline light at 44: standard content", AppButtonStyles::Outline, false, true, false, 44, 0x00000000, 0xFFE2E4EC, 1, 0xFF0F172A, 14, 16, 10, 44, kButtonStylesTestUnbounded},
    {"outline dark hovered, taller: minimum only", AppButtonStyles::Outline, true, true, true, 52, 0xFF1F2538, 0xFF2E3550, 1, 0xFFF1F5F9, 14, 16, 10, 52, kButtonStylesTestUnbounded},
    {"outline at 36: compact, exactly 36", AppButtonStyles::Outline, false, true, false, 36, 0x00000000, 0xFFE2E4EC, 1, 0xFF0F172A, 10, 16, 0, 36, 36},
    {"outline at 43.9: compact", AppButtonStyles::Outline, false, true, false, 43.9, 0x00000000, 0xFFE2E4EC, 1, 0xFF0F172A, 10, 16, 0, 43.9, 43.9},
    {"outline light disabled fades", AppButtonStyles::Outline, false, false, true, 44, 0x00000000, 0x80E2E4EC, 1, 0x800F172A, 14, 16, 10, 44, kButtonStylesTestUnbounded},
    {"destructive light", AppButtonStyles::DestructiveOutline, false, true, false, 44, 0x00000000, 0xFFDC2626, 1, 0xFFDC2626, 14, 16, 10, 44, kButtonStylesTestUnbounded},
    {"destructive ignores a compact height", AppButtonStyles::DestructiveOutline, false, true, false, 30, 0x00000000, 0xFFDC2626, 1, 0xFFDC2626, 14, 16, 10, 44, kButtonStylesTestUnbounded},
    {"destructive dark disabled fades", AppButtonStyles::DestructiveOutline, true, false, false, 44, 0x00000000, 0x80F87171, 1, 0x80F87171, 14, 16, 10, 44, kButtonStylesTestUnbounded},
};

// Adds nothing to the base; it gives TEST_P and the instantiation a common name and the type of a
// row.
class ButtonStylesTableTest : public ::testing::TestWithParam<ButtonStyleCase> {};

} // namespace

TEST_P(ButtonStylesTableTest, resolvesColoursShapeAndContentPerState)
{
    const ButtonStyleCase &row = GetParam();
    const AppButtonStyle style =
        AppButtonStyles::resolve(row.kind, QuorvalinKitTheme::resolve(row.isDark), row.enabled, row.hovered, row.height);
    EXPECT_EQ(style.fill.rgba(), row.fill) << row.name;
    EXPECT_EQ(style.borderWidth, row.borderWidth) << row.name;
    // The border colour counts only where a border is drawn, so rows of width 0 leave it
    // unchecked.
    if (row.borderWidth > 0) {
        EXPECT_EQ(style.borderColor.rgba(), row.border) << row.name;
    }
    EXPECT_EQ(style.foreground.rgba(), row.foreground) << row.name;
    EXPECT_EQ(style.radius, row.radius) << row.name;
    EXPECT_EQ(style.horizontalPadding, row.horizontalPadding) << row.name;
    EXPECT_EQ(style.verticalPadding, row.verticalPadding) << row.name;
    EXPECT_EQ(style.minHeight, row.minHeight) << row.name;
    // The table marks a missing maximum with NaN, the resolved style with infinity, so the two
    // can't be compared directly.
    if (std::isnan(row.maxHeight)) {
        EXPECT_TRUE(std::isinf(style.maxHeight)) << row.name;
    } else {
        EXPECT_EQ(style.maxHeight, row.maxHeight) << row.name;
    }
}

// Makes one test of each table row; the TEST_P body runs only through this.
INSTANTIATE_TEST_SUITE_P(AppButtonStyles, ButtonStylesTableTest, ::testing::ValuesIn(kButtonStyleCases));

TEST(AppButtonStylesTest, spinnerIsWhiteOnTheFillAndFollowsTheOutlineColours)
{
    for (const bool isDark : {false, true}) {
        const QuorvalinKitThemeData theme = QuorvalinKitTheme::resolve(isDark);
        EXPECT_EQ(AppButtonStyles::spinnerColor(AppButtonStyles::Primary, theme), QColor(Qt::white));
        EXPECT_EQ(AppButtonStyles::spinnerColor(AppButtonStyles::Outline, theme), theme.colors.foreground);
    }
    // The red depends on the theme, and it is the one the table expects for the border and the
    // label. The table's dark row is disabled, so there it appears with alpha 0x80.
    EXPECT_EQ(AppButtonStyles::spinnerColor(AppButtonStyles::DestructiveOutline, QuorvalinKitTheme::resolve(false)).rgba(),
              0xFFDC2626u);
    EXPECT_EQ(AppButtonStyles::spinnerColor(AppButtonStyles::DestructiveOutline, QuorvalinKitTheme::resolve(true)).rgba(),
              0xFFF87171u);
}

TEST(AppButtonStylesTest, destructiveOutlineKeepsTheFillAndColoursEverythingElse)
{
    AppButtonStyle base;
    base.fill = QColor(0x12, 0x34, 0x56);
    base.foreground = Qt::black;
    const AppButtonStyle changed = AppActionButtonStyle::destructiveOutline(base, 14, QColor(0xAA, 0, 0), 2);
    EXPECT_EQ(changed.fill, base.fill);
    EXPECT_EQ(changed.foreground, QColor(0xAA, 0, 0));
    EXPECT_EQ(changed.borderColor, QColor(0xAA, 0, 0));
    EXPECT_EQ(changed.borderWidth, 2);
    EXPECT_EQ(changed.radius, 14);
    // The base leaves minHeight alone and the call passes no height, so 44 has to hold without the
    // caller asking for it.
    EXPECT_EQ(changed.minHeight, 44);
}

TEST(AppButtonStylesTest, compactRadiusIsThePopupMenuRadius)
{
    EXPECT_EQ(AppCompactControlStyle::borderRadius(), AppIconPopupMenuConstants::actionBorderRadius());
    // The check above ties the two radii together, and this one fixes the number: 10, as in the
    // table's compact outline rows.
    EXPECT_EQ(AppCompactControlStyle::borderRadius(), 10);
    const QuorvalinKitThemeData theme = QuorvalinKitTheme::resolve(true);
    // Starts from a default style, so the border can only match the theme if outlineShape takes it
    // from there.
    const AppButtonStyle shape = AppCompactControlStyle::outlineShape(AppButtonStyle(), theme);
    EXPECT_EQ(shape.borderColor, theme.colors.border);
    EXPECT_EQ(shape.borderWidth, theme.borderWidth);
}
