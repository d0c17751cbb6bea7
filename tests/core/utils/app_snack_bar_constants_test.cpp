/*
 * Checks the margins around a snack bar for a range of window sizes, and the accent colour of each
 * type. The sides get 12 when the window is both narrower than 640 and taller than it is wide, and
 * 20 otherwise.
 */
#include "core/utils/app_snack_bar_constants.h"

#include <gtest/gtest.h>

#include <string>

using namespace quorvalin;

namespace {

struct SnackBarMarginCase {
    qreal width;
    qreal height;
    qreal side;
};

class AppSnackBarMarginTest : public ::testing::TestWithParam<SnackBarMarginCase> {};

TEST_P(AppSnackBarMarginTest, NarrowPortraitWindowsGetTwelveAtTheSides)
{
    const SnackBarMarginCase &c = GetParam();
    // QMarginsF takes left, top, right, bottom, so the top stays 8 and the bottom 16 whatever the
    // size.
    EXPECT_EQ(AppSnackBarConstants::outerMarginFor(QSizeF(c.width, c.height)), QMarginsF(c.side, 8, c.side, 16))
        << c.width << " x " << c.height;
}

// The rows sit on the limits: 639 x 640 is just narrow and just portrait and gets 12, 640 x 900 is
// no longer narrow, and the square 600 x 600 is not portrait, so both get 20.
INSTANTIATE_TEST_SUITE_P(Sizes, AppSnackBarMarginTest,
                         ::testing::Values(SnackBarMarginCase{600, 900, 12}, SnackBarMarginCase{900, 600, 20},
                                           SnackBarMarginCase{639, 640, 12}, SnackBarMarginCase{640, 900, 20},
                                           SnackBarMarginCase{600, 600, 20}, SnackBarMarginCase{1280, 800, 20},
                                           SnackBarMarginCase{390, 844, 12}),
                         [](const ::testing::TestParamInfo<SnackBarMarginCase> &info) {
                             return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
                         });

TEST(AppSnackBarConstantsTest, EachTypeHasItsAccent)
{
    EXPECT_EQ(AppSnackBarConstants::accentFor(AppSnackBarType::Info), QColor(46, 144, 250));
    EXPECT_EQ(AppSnackBarConstants::accentFor(AppSnackBarType::Warning), QColor(217, 119, 6));
    EXPECT_EQ(AppSnackBarConstants::accentFor(AppSnackBarType::Alert), QColor(220, 38, 38));
}

} // namespace
