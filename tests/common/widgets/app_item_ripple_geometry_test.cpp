/*
 * Checks the shape, size and colour of a press ripple on a row, each computed by a static function
 * from plain values. The rounding comes from the row's place in its group unless the row has a
 * radius of its own. The size depends on where the press landed, and a drag that goes too far
 * cancels the ripple.
 */
#include "common/widgets/app_item_ripple_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quorvalin;
using Geometry = AppItemRippleGeometry;
using Position = AppItemRippleGeometry::GroupPosition;

TEST(AppItemRippleGeometryTest, cornersFollowThePlaceInTheGroup)
{
    struct Case {
        Position position;
        Geometry::CornerRadii radii;
    };
    // First rounds the first two radii and Last the last two. A row alone in its group is both, so
    // it gets all four, and a middle row gets none.
    const Case cases[] = {
        {Position::NotInGroup, {0, 0, 0, 0}},
        {Position::Only, {18, 18, 18, 18}},
        {Position::First, {18, 18, 0, 0}},
        {Position::Last, {0, 0, 18, 18}},
        {Position::Middle, {0, 0, 0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Geometry::cornerRadii(c.position), c.radii) << int(c.position);
}

TEST(AppItemRippleGeometryTest, anOwnRadiusRoundsEveryCornerWhateverTheGroupPosition)
{
    struct Case {
        Position position;
        double cornerRadius;
        Geometry::CornerRadii radii;
    };
    // An own radius of 0 or more wins over the group, and 0 means square corners. The value -1
    // stands for no own radius and leaves the group's corners in place, as in the Last row.
    const Case cases[] = {
        {Position::NotInGroup, 14, {14, 14, 14, 14}},
        {Position::First, 10, {10, 10, 10, 10}},
        {Position::Middle, 0, {0, 0, 0, 0}},
        {Position::Last, -1, {0, 0, 18, 18}},
        {Position::Only, -1, {18, 18, 18, 18}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Geometry::clipRadii(c.position, c.cornerRadius), c.radii) << int(c.position) << " " << c.cornerRadius;
}

TEST(AppItemRippleGeometryTest, theRippleReachesTheFarthestCornerAndA18PixelDragCancelsIt)
{
    // The distance is taken to the corner farthest from the press, so the circle covers the row.
    // From (250, 30) in a 300 by 40 row that is the origin, 250 and 30 away.
    EXPECT_DOUBLE_EQ(Geometry::rippleRadius(QSizeF(300, 40), QPointF(0, 0)), std::hypot(300, 40));
    EXPECT_DOUBLE_EQ(Geometry::rippleRadius(QSizeF(300, 40), QPointF(250, 30)), std::hypot(250, 30));
    EXPECT_DOUBLE_EQ(Geometry::rippleRadius(QSizeF(300, 40), QPointF(150, 20)), std::hypot(150, 20));
    // The straight distance counts and exactly 18 is still allowed. Moving 13 both ways gives
    // about 18.4 and cancels, although neither axis reaches 18.
    EXPECT_FALSE(Geometry::cancelsRipple(QPointF(10, 10), QPointF(28, 10)));
    EXPECT_TRUE(Geometry::cancelsRipple(QPointF(10, 10), QPointF(28.1, 10)));
    EXPECT_TRUE(Geometry::cancelsRipple(QPointF(10, 10), QPointF(23, 23)));
}

TEST(AppItemRippleGeometryTest, theSplashColourReplacesTheForegroundsOpacity)
{
    // The foreground's alpha of about 0.5 is dropped, not multiplied in: the result is 0.12, or
    // 0.16 with the flag set.
    EXPECT_NEAR(Geometry::splashColor(QColor(0, 0, 0, 128), false).alphaF(), 0.12, 0.005);
    EXPECT_NEAR(Geometry::splashColor(QColor(255, 255, 255), true).alphaF(), 0.16, 0.005);
    EXPECT_EQ(Geometry::splashColor(QColor(10, 20, 30), true).red(), 10);
}
