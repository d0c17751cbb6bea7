/*
 * Checks the outline of a box with rounded corners and the block that wraps content in such a box.
 */
#include "common/utils/pdf/pdf_box.h"

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

TEST(PdfBoxTest, OutlineRoundsOnlyTheCornersAsked)
{
    const QRectF rect(0, 0, 100, 40);
    const QPainterPath bottomOnly = PdfBox::outline(rect, PdfCornerRadii::bottom(10));
    EXPECT_EQ(bottomOnly.boundingRect(), rect);
    EXPECT_TRUE(bottomOnly.contains(QPointF(0.5, 0.5)));
    // With radius 10 the arc's centre is (10, 30), about 13.4 away from this point, so the point
    // is cut off.
    EXPECT_FALSE(bottomOnly.contains(QPointF(0.5, 39.5)));
    const QPainterPath all = PdfBox::outline(rect, PdfCornerRadii::all(10));
    EXPECT_FALSE(all.contains(QPointF(0.5, 0.5)));
    EXPECT_TRUE(all.contains(QPointF(50, 20)));
}

TEST(PdfBoxTest, RadiiLargerThanTheBoxAreLimitedToHalfItsSide)
{
    const QRectF rect(0, 0, 100, 20);
    // Half the height of 20 limits the radius to 10.
    const QPainterPath path = PdfBox::outline(rect, PdfCornerRadii::all(50));
    EXPECT_EQ(path.boundingRect(), rect);
    EXPECT_TRUE(path.contains(QPointF(50, 10)));
    EXPECT_TRUE(path.contains(QPointF(10, 10)));
}

TEST(PdfBoxTest, WrapAddsThePaddingOrKeepsAFixedHeight)
{
    const PdfBlock content = PdfBlock::space(80, 30);
    // The padding gives 8 + 80 + 8 = 96 by 6 + 30 + 6 = 42; a fixed height replaces the 42.
    const PdfBlock padded = PdfBox::wrap(content, {}, QMarginsF(8, 6, 8, 6));
    EXPECT_DOUBLE_EQ(padded.width(), 96);
    EXPECT_DOUBLE_EQ(padded.height(), 42);
    const PdfBlock fixed = PdfBox::wrap(content, {}, QMarginsF(8, 6, 8, 6), 185.5);
    EXPECT_DOUBLE_EQ(fixed.height(), 185.5);
}

} // namespace
} // namespace quorvalin
