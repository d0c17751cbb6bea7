#include "features/assembly_plan/widgets/mosaro/assembly_plan_week_hatch.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

QImage paintHatch(qreal width, qreal height, qreal radius)
{
    AssemblyPlanWeekHatch hatch;
    hatch.setWidth(width);
    hatch.setHeight(height);
    hatch.setColor(Qt::black);
    hatch.setRadius(radius);
    QImage image(qMax(1, int(width)), qMax(1, int(height)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    hatch.paint(&painter);
    painter.end();
    return image;
}

int alphaAt(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

TEST(AssemblyPlanWeekHatchTest, linesRiseToTheRightEverySevenPixels)
{
    // A line runs from (x, h) to (x + h, 0) for x = -h, -h + 7, ...: pixel centres (x + 0.5,
    // y + 0.5) whose coordinates sum to a multiple of 7 (h = 42) lie on one, those half-way
    // between lie off every line.
    const QImage image = paintHatch(140, 42, 0);
    for (int y = 4; y < 38; y += 5) {
        for (int x = 4; x < 136; ++x) {
            const int phase = (x + y + 1) % 7;
            if (phase == 0) {
                EXPECT_GT(alphaAt(image, x, y), 100) << x << "," << y;
            } else if (phase == 3 || phase == 4) {
                EXPECT_EQ(alphaAt(image, x, y), 0) << x << "," << y;
            }
        }
    }
}

TEST(AssemblyPlanWeekHatchTest, staysInsideTheRowsRoundedOutline)
{
    const QImage image = paintHatch(140, 42, 12);
    // (0, 6) and (134, 40) lie on lines but outside the rounded corners.
    EXPECT_LT(alphaAt(image, 0, 6), 60);
    EXPECT_LT(alphaAt(image, 134, 40), 60);
    // Lines well inside the outline are drawn.
    EXPECT_GT(alphaAt(image, 20, 21), 100);
    EXPECT_GT(alphaAt(image, 6, 36), 100);
}

TEST(AssemblyPlanWeekHatchTest, takesNoInputAndDrawsNothingWithoutArea)
{
    AssemblyPlanWeekHatch hatch;
    EXPECT_EQ(hatch.acceptedMouseButtons(), Qt::NoButton);
    for (const QSizeF size : {QSizeF(0, 42), QSizeF(140, 0)}) {
        const QImage image = paintHatch(size.width(), size.height(), 12);
        EXPECT_EQ(alphaAt(image, 0, 0), 0);
    }
}

} // namespace
} // namespace quorvalin
