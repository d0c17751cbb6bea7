/*
 * Checks the two layout decisions of the offer page: whether its body gets two columns, and how
 * wide those columns and the gap between them are. Both are tables of plain numbers run through
 * static functions, so no window is needed. The last lines repeat the width calculation through
 * the QVariant form, which returns its result as a map.
 */
#include "features/offers/pages/create_offer/create_offer_layout_constants.h"

#include "common/shell_layout/app_shell_hinge_pane_split.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace quorvalin;

TEST(CreateOfferLayoutConstantsTest, TwoColumnsFromTheFoldRailAPhoneOnItsSideOrAWideBody)
{
    const double infinite = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char *name;
        bool foldRightRail;
        bool phoneLandscape;
        double width;
        bool expected;
    };
    // The width limit is strict: 640 stays single, 641 splits. Either flag wins over the width, as
    // 300 and 500 show. Infinity would pass a bare "greater than 640" comparison, so it needs its
    // own rule.
    const Case cases[] = {
        {"a desktop body of exactly 640", false, false, 640, false},
        {"a desktop body of 641", false, false, 641, true},
        {"a narrow phone body", false, false, 358, false},
        {"the fold rail however narrow", true, false, 300, true},
        {"a phone held sideways however narrow", false, true, 500, true},
        {"an unbounded width is no width", false, false, infinite, false},
        {"no number", false, false, nan, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CreateOfferLayoutConstants::usesTwoColumns(c.foldRightRail, c.phoneLandscape, c.width), c.expected) << c.name;
}

TEST(CreateOfferLayoutConstantsTest, ColumnsShareTheWidthOrFollowTheHinge)
{
    struct Case {
        const char *name;
        double width;
        std::optional<AppShellHingePaneSplit> split;
        double left;
        double gap;
        double right;
    };
    // Without a hinge the gap is 16 and the rest is halved: (1016 - 16) / 2 = 500. With one, the
    // right column gets what is left: 1000 - 420 - 24 = 556. A leading width of 420 in a body of
    // 300 is cut to 300, which leaves 0 for gap and right column, never a negative width.
    const Case cases[] = {
        {"equal halves around the gap", 1016, std::nullopt, 500, 16, 500},
        {"a hinge gives the leading width and its own gap", 1000, AppShellHingePaneSplit(420, 24), 420, 24, 556},
        {"a hinge without width leaves no gap", 800, AppShellHingePaneSplit(400, 0), 400, 0, 400},
        {"a negative hinge width counts as none", 800, AppShellHingePaneSplit(400, -8), 400, 0, 400},
        {"a split past the body is held to it", 300, AppShellHingePaneSplit(420, 24), 300, 0, 0},
    };
    for (const Case &c : cases) {
        const CreateOfferLayoutConstants::Columns columns = CreateOfferLayoutConstants::twoColumns(c.width, c.split);
        EXPECT_DOUBLE_EQ(columns.leftWidth, c.left) << c.name;
        EXPECT_DOUBLE_EQ(columns.gap, c.gap) << c.name;
        EXPECT_DOUBLE_EQ(columns.rightWidth, c.right) << c.name;
    }
    // The split travels inside a QVariant here; an invalid QVariant stands for no hinge and gives
    // the equal halves.
    const QVariantMap fromQml = CreateOfferLayoutConstants::twoColumnsOf(1000, QVariant::fromValue(AppShellHingePaneSplit(420, 24)));
    EXPECT_DOUBLE_EQ(fromQml.value(QStringLiteral("leftWidth")).toDouble(), 420);
    EXPECT_DOUBLE_EQ(CreateOfferLayoutConstants::twoColumnsOf(1016, QVariant()).value(QStringLiteral("rightWidth")).toDouble(), 500);
}
