/*
 * Checks how text is fitted into a limited width and height. Text wraps at the width; if it then
 * needs too much room, it is scaled down as far as a minimum point size, and only after that cut
 * with an ellipsis. The result reports the scale, the line count, the text shown and whether it
 * was clipped. The fixture supplies the measuring device and an 8 point body style that the
 * expected numbers build on.
 */
#include "common/utils/pdf/pdf_text_block.h"

#include "common/utils/pdf/pdf_font_registry.h"
#include "support/offer_pdf_samples.h"

#include <QImage>

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

// Texts are measured for a device of 72 units per inch, as on the PDF page.
class PdfTextBlockTest : public ::testing::Test {
protected:
    PdfTextBlockTest() : device(10, 10, QImage::Format_ARGB32)
    {
        // 2835 dots per metre times 0.0254 is about 72 per inch, so one point measures one unit.
        // Both directions have to be set before a test measures text.
        device.setDotsPerMeterX(2835);
        device.setDotsPerMeterY(2835);
        body = {PdfFontRegistry::fontOf(test::offerPdfAssetBytes(QStringLiteral("fonts/Inter-Regular.ttf")), 8),
                QColor(Qt::black)};
    }

    PdfTextBlock::Fit fit(const QString &text, double width, const PdfTextOptions &options)
    {
        return PdfTextBlock::fit({{text, body}}, width, options, &device);
    }

    QImage device;
    PdfTextStyle body;
};

TEST_F(PdfTextBlockTest, TextThatFitsIsKeptWholeAtItsSize)
{
    const PdfTextBlock::Fit fitted = fit(QStringLiteral("VAT (18%)"), 200, {.maxLines = 1, .minPointSize = 6});
    EXPECT_EQ(fitted.shownText, QStringLiteral("VAT (18%)"));
    EXPECT_DOUBLE_EQ(fitted.scale, 1);
    EXPECT_EQ(fitted.lineCount, 1);
    EXPECT_FALSE(fitted.clipped);
    EXPECT_NEAR(fitted.block.height(), PdfTextBlock::lineHeight(body, &device), 0.01);
    // The block takes the full width offered, not the width of the text.
    EXPECT_DOUBLE_EQ(fitted.block.width(), 200);
}

TEST_F(PdfTextBlockTest, WrapsAndKeepsLineBreaks)
{
    EXPECT_EQ(fit(QStringLiteral("first\nsecond"), 200, {}).lineCount, 2);
    const PdfTextBlock::Fit wrapped = fit(QStringLiteral("word ").repeated(40), 100, {});
    EXPECT_GT(wrapped.lineCount, 5);
    EXPECT_FALSE(wrapped.clipped);
    // Wider than the line: broken anywhere rather than drawn past the edge.
    EXPECT_GT(fit(QStringLiteral("x").repeated(200), 50, {}).lineCount, 3);
}

// A minimum point size of 0 turns shrinking off, so text that is too long is cut at its full size.
struct PdfTextRoomCase {
    const char *name;
    int repeats;
    int maxLines;
    double minPointSize;
    bool shrinks;
    bool clipped;
};

class PdfTextRoomTest : public PdfTextBlockTest, public ::testing::WithParamInterface<PdfTextRoomCase> {};

TEST_P(PdfTextRoomTest, ShrinksDownToTheFloorThenCutsWithAnEllipsis)
{
    const PdfTextRoomCase &c = GetParam();
    const QString text = QStringLiteral("Kemalpaşa İzmir ").repeated(c.repeats).trimmed();
    const PdfTextBlock::Fit fitted = fit(text, 120, {.maxLines = c.maxLines, .minPointSize = c.minPointSize});
    // The room is counted in lines of the full 8 point size, even if the text ends up smaller. The
    // 0.01 allows for rounding.
    const double room = c.maxLines * PdfTextBlock::lineHeight(body, &device) + 0.01;
    EXPECT_LE(fitted.block.height(), room);
    EXPECT_EQ(fitted.scale < 1, c.shrinks) << fitted.scale;
    // The scale times 8 is the final point size. A floor of 6 therefore allows scales down to
    // 0.75, while a floor of 0 requires the scale to stay at 1.
    EXPECT_GE(fitted.scale * 8, c.minPointSize > 0 ? c.minPointSize - 1e-9 : 8);
    EXPECT_EQ(fitted.clipped, c.clipped);
    if (c.clipped) {
        EXPECT_TRUE(fitted.shownText.endsWith(QChar(0x2026))) << fitted.shownText.toStdString();
        // Without the ellipsis, the shown text has to be an unchanged beginning of the input.
        EXPECT_TRUE(text.startsWith(fitted.shownText.chopped(1)));
        EXPECT_GT(fitted.shownText.size(), 5);
    } else {
        EXPECT_EQ(fitted.shownText, text);
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, PdfTextRoomTest,
                         ::testing::Values(PdfTextRoomCase{"fits", 1, 2, 6, false, false},
                                           PdfTextRoomCase{"shrinks", 5, 3, 6, true, false},
                                           PdfTextRoomCase{"shrinksAndCuts", 40, 3, 6, true, true},
                                           PdfTextRoomCase{"cutsWithoutShrinking", 40, 3, 0, false, true},
                                           PdfTextRoomCase{"oneLine", 3, 1, 6, true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PdfTextBlockTest, AHeightLimitCutsLikeALineLimit)
{
    const double line = PdfTextBlock::lineHeight(body, &device);
    const PdfTextBlock::Fit fitted =
        fit(QStringLiteral("Özel not ").repeated(200), 300, {.maxHeight = 2.5 * line, .minPointSize = 6});
    EXPECT_TRUE(fitted.clipped);
    EXPECT_LE(fitted.block.height(), 2.5 * line);
    // The text is far too long, so it shrinks to the floor, 6 / 8 = 0.75, before it is cut.
    EXPECT_DOUBLE_EQ(fitted.scale, 0.75);
}

TEST_F(PdfTextBlockTest, RunsShrinkTogetherAndTheCutKeepsTheirOrder)
{
    const PdfTextStyle label{body.font, QColor(Qt::blue)};
    // One scale applies to all runs, and the smallest run decides how far it may go: 7 points may
    // shrink to 6, a scale of about 0.857. The 8 point label then ends at about 6.86, above the
    // floor.
    const PdfTextBlock::Fit fitted =
        PdfTextBlock::fit({{QStringLiteral("NOTE: "), label.withPointSize(8)}, {QStringLiteral("long ").repeated(300), body.withPointSize(7)}},
                          200, {.maxLines = 2, .minPointSize = 6}, &device);
    EXPECT_TRUE(fitted.clipped);
    EXPECT_TRUE(fitted.shownText.startsWith(QStringLiteral("NOTE: long")));
    // The smallest run reaches the floor.
    EXPECT_NEAR(fitted.scale * 7, 6, 1e-9);
}

TEST_F(PdfTextBlockTest, NaturalWidthIsTheWidestUnwrappedLine)
{
    const double one = PdfTextBlock::naturalWidth({{QStringLiteral("ADDRESS"), body}}, &device);
    // The short second line must not matter. The first holds the word twice and a space, so it is
    // wider than two words but well under two and a half.
    const double two = PdfTextBlock::naturalWidth({{QStringLiteral("ADDRESS ADDRESS\nA"), body}}, &device);
    EXPECT_GT(one, 20);
    EXPECT_GT(two, 2 * one);
    EXPECT_LT(two, 2.5 * one);
    // At the natural width the text stays on one line.
    EXPECT_EQ(fit(QStringLiteral("ADDRESS"), one, {}).lineCount, 1);
}

TEST_F(PdfTextBlockTest, EmptyTextHasOneEmptyLine)
{
    // Empty input is not treated as cut, and its block is at most one line high.
    const PdfTextBlock::Fit fitted = fit(QString(), 100, {.maxLines = 1, .minPointSize = 6});
    EXPECT_FALSE(fitted.clipped);
    EXPECT_LE(fitted.block.height(), PdfTextBlock::lineHeight(body, &device) + 0.01);
}

} // namespace
} // namespace quorvalin
