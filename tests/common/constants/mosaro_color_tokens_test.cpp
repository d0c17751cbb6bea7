/*
 * Checks a palette of colour tokens with a light and a dark variant. resolve() must hand out one
 * of two fixed instances by reference, and each token in the table must return its exact 32-bit
 * colour in both. The table feeds a single loop through pointers to member functions, so a further
 * token needs just another row. Border and outline are compared with each other instead of with
 * literals.
 */
#include "common/constants/mosaro_color_tokens.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(MosaroColorTokensTest, resolveGivesOneOfTwoFixedInstances)
{
    // Addresses are compared, not colours, so a resolve() that built a new palette on each call
    // would fail even with equal values.
    EXPECT_EQ(&MosaroColorTokens::resolve(true), &MosaroColorTokens::resolve(true));
    EXPECT_EQ(&MosaroColorTokens::resolve(false), &MosaroColorTokens::resolve(false));
    EXPECT_EQ(&MosaroColorTokens::resolve(true), &MosaroColorTokens::dark());
    EXPECT_EQ(&MosaroColorTokens::resolve(false), &MosaroColorTokens::light());
    EXPECT_NE(&MosaroColorTokens::light(), &MosaroColorTokens::dark());
}

TEST(MosaroColorTokensTest, tokensCarryTheirArgbValues)
{
    struct Case {
        const char *token;
        // Pointer to a const getter, which lets one loop read the same token from either instance.
        QColor (MosaroColorTokens::*read)() const;
        // Packed as 0xAARRGGBB, the layout of QColor::rgba(). The scrim's 0x6B0F172A is alpha
        // 0x6B, 107 of 255 or about 42 %, over red 0x0F, green 0x17 and blue 0x2A.
        QRgb light;
        QRgb dark;
    };
    const Case cases[] = {
        {"scaffold", &MosaroColorTokens::scaffold, 0xFFE6E8F2, 0xFF0B1020},
        {"card", &MosaroColorTokens::card, 0xFFFFFFFF, 0xFF161B2E},
        {"textPrimary", &MosaroColorTokens::textPrimary, 0xFF0F172A, 0xFFF1F5F9},
        {"textMuted", &MosaroColorTokens::textMuted, 0xFF64748B, 0xFF94A3B8},
        {"accent", &MosaroColorTokens::accent, 0xFF2E4568, 0xFF0858E6},
        {"danger", &MosaroColorTokens::danger, 0xFFDC2626, 0xFFF87171},
        {"scrim", &MosaroColorTokens::scrim, 0x6B0F172A, 0x8C000000},
        {"railSurface", &MosaroColorTokens::railSurface, 0x8CFFFFFF, 0x8C161B2E},
        {"sheetSurface", &MosaroColorTokens::sheetSurface, 0xF7F8FAFC, 0xF5161B2E},
        {"dialogSurface", &MosaroColorTokens::dialogSurface, 0xF5FFFFFF, 0xF5161B2E},
        {"divider", &MosaroColorTokens::divider, 0xFFE8EAEF, 0x14F1F5F9},
        {"switchTrackOn", &MosaroColorTokens::switchTrackOn, 0xFF34C759, 0xFF1F9D55},
        {"onAccent", &MosaroColorTokens::onAccent, 0xFFFFFFFF, 0xFFFFFFFF},
        {"weekendFill", &MosaroColorTokens::weekendFill, 0xFFE9ECF3, 0xFF121728},
        {"todayFill", &MosaroColorTokens::todayFill, 0xFFDCE5F3, 0xFF17305C},
        {"todayText", &MosaroColorTokens::todayText, 0xFF1E3A5F, 0xFF9DBCFF},
        {"closedDayFill", &MosaroColorTokens::closedDayFill, 0xFFFDECEC, 0xFF3A1518},
        {"closedDay", &MosaroColorTokens::closedDay, 0xFFC62828, 0xFFF87171},
        {"hatch", &MosaroColorTokens::hatch, 0xFF2E4568, 0xFF5B8DEF},
    };
    for (const Case &c : cases) {
        // rgba() keeps the alpha that rgb() would replace with 255. The parentheses around
        // .*c.read are needed because a call binds tighter than the .* operator.
        EXPECT_EQ((MosaroColorTokens::light().*c.read)().rgba(), c.light) << c.token;
        EXPECT_EQ((MosaroColorTokens::dark().*c.read)().rgba(), c.dark) << c.token;
    }
}

TEST(MosaroColorTokensTest, borderAndOutlineAreSeparateTokensOfTheSameValue)
{
    for (bool isDark : {false, true}) {
        const MosaroColorTokens &tokens = MosaroColorTokens::resolve(isDark);
        EXPECT_EQ(tokens.border(), tokens.outline());
    }
    // The loop would also pass if both variants had the same border, so their difference is
    // checked separately.
    EXPECT_NE(MosaroColorTokens::light().border(), MosaroColorTokens::dark().border());
}
