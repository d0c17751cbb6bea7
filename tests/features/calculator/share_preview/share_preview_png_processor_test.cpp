/*
 * Checks how a rendered PNG is placed on the fixed 1976 x 3513 canvas and turned into a JPEG. The
 * frame arithmetic is tested alone with a table of sizes, then the whole path is run on generated
 * pictures and probed at a few pixels. Background colours travel as packed ARGB numbers, so the
 * packing has its own test. The last test runs the same parameters directly and on the worker and
 * expects the same bytes or the same error.
 */
#include "features/calculator/share_preview/share_preview_png_processor.h"

#include "platform/errors/state_error.h"
#include "support/coroutines.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::SharePreviewPngProcessor;

namespace {

// A render size with the scaled size and left offset it must get; the top offset is 0 for each of
// them.
struct FrameCase {
    QSize content;
    QSize target;
    int x;
};

class SharePreviewFrameTest : public ::testing::TestWithParam<FrameCase> {};

// PNG keeps the generated colours exactly, so any deviation in the result comes from the
// processing and the JPEG step.
QByteArray encodeShareTestImage(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage decodeShareTestJpeg(const QByteArray &bytes, QByteArray *format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // No format is named, so the reader detects it from the bytes and the caller can check that
    // the output really is a JPEG.
    QImageReader reader(&buffer);
    *format = reader.format();
    return reader.read();
}

// JPEG moves colours a little; flat areas stay within a few steps.
void expectNearColor(const QImage &image, QPoint at, QColor expected)
{
    const QColor actual = image.pixelColor(at);
    // Probes belong in flat areas a few pixels from an edge, because JPEG blocks smear colours
    // across edges.
    EXPECT_NEAR(actual.red(), expected.red(), 6) << at.x() << "," << at.y();
    EXPECT_NEAR(actual.green(), expected.green(), 6) << at.x() << "," << at.y();
    EXPECT_NEAR(actual.blue(), expected.blue(), 6) << at.x() << "," << at.y();
}

} // namespace

TEST_P(SharePreviewFrameTest, FitsTheContentWidthOrTheCanvasHeightAndCentres)
{
    const FrameCase &c = GetParam();
    // Width is fitted first: 360 x 667 grows by 3 to 1080 x 2001. If the height then passes 3513,
    // the height decides and the width shrinks, as with 1080 x 10000, where 1080 x 0.3513 rounds
    // to 379.
    const ExportFrame frame = frameForExport(c.content, ConfiguratorShareExportProfile::standard());
    EXPECT_EQ(frame.targetSize, c.target);
    EXPECT_EQ(frame.x, c.x);
    EXPECT_EQ(frame.y, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SharePreviewFrameTest,
    ::testing::Values(
        // Not scaled: 1513 rows of background stay below.
        FrameCase{{1080, 2000}, {1080, 2000}, 448},
        // 3513 / 4000 × 1080 = 948.51 rounds to 949; (1976 − 949) / 2 = 513.5 towards zero.
        FrameCase{{1080, 4000}, {949, 3513}, 513},
        // Exactly the canvas height is not yet too tall.
        FrameCase{{1080, 3513}, {1080, 3513}, 448},
        // One row more and the height rules.
        FrameCase{{1080, 3514}, {1080, 3513}, 448},
        // A narrower render is scaled up to 1080 wide, the height rounded half away from zero.
        FrameCase{{360, 667}, {1080, 2001}, 448},
        FrameCase{{540, 1001}, {1080, 2002}, 448},
        // Very tall content keeps its aspect ratio at the canvas height.
        FrameCase{{1080, 10000}, {379, 3513}, 798}));

TEST(SharePreviewFrame, EmptyContentGetsNoFrame)
{
    // One side of zero is enough, and QSize(-1, -1) is what a default QSize holds. An empty target
    // tells the caller that there is nothing to draw.
    for (const QSize size : {QSize(0, 100), QSize(100, 0), QSize(-1, -1)})
        EXPECT_TRUE(frameForExport(size, ConfiguratorShareExportProfile::standard()).targetSize.isEmpty());
}

TEST(SharePreviewColor, PacksAlphaRedGreenBlueFromTheTopByte)
{
    // QColor takes alpha last while the packed number has it first, so 0x78 moves from the end to
    // the top byte.
    EXPECT_EQ(packColor(QColor(0x12, 0x34, 0x56, 0x78)), 0x78123456u);
    EXPECT_EQ(packColor(QColor(Qt::white)), 0xFFFFFFFFu);
    EXPECT_EQ(toImageColor(0x80FF0010u), QColor(0xFF, 0x00, 0x10, 0x80));
    EXPECT_EQ(toImageColor(packColor(QColor(1, 2, 3))), QColor(1, 2, 3));
}

TEST(SharePreviewProcessing, PlacesTheRenderAtTheTopCentreOnTheBackground)
{
    // At 1080 x 2000 nothing is scaled: the picture covers columns 448 to 1527 and rows 0 to 1999,
    // and the probes below sit just inside and just outside these edges.
    QImage content(1080, 2000, QImage::Format_RGB32);
    content.fill(QColor(200, 30, 40));
    ShareImageProcessParams params;
    params.pngBytes = encodeShareTestImage(content, "png");
    params.backgroundArgb = 0xFF2040A0u;
    const QByteArray jpeg = processSharePreviewPng(params);

    QByteArray format;
    const QImage framed = decodeShareTestJpeg(jpeg, &format);
    EXPECT_EQ(format, "jpeg");
    ASSERT_EQ(framed.size(), QSize(1976, 3513));
    const QColor background(0x20, 0x40, 0xA0);
    const QColor card(200, 30, 40);
    expectNearColor(framed, {988, 10}, card);
    expectNearColor(framed, {448 + 5, 1990}, card);
    expectNearColor(framed, {448 + 1074, 1000}, card);
    expectNearColor(framed, {440, 1000}, background);
    expectNearColor(framed, {448 + 1090, 1000}, background);
    expectNearColor(framed, {988, 2010}, background);
    expectNearColor(framed, {988, 3510}, background);
}

TEST(SharePreviewProcessing, ScalesTallContentDownToTheCanvasHeight)
{
    QImage content(1080, 4000, QImage::Format_RGB32);
    content.fill(Qt::white);
    // A dark band at the very bottom must still show at the canvas's last rows.
    for (int y = 3900; y < 4000; ++y)
        for (int x = 0; x < 1080; ++x)
            content.setPixelColor(x, y, Qt::black);
    ShareImageProcessParams params;
    params.pngBytes = encodeShareTestImage(content, "png");
    params.backgroundArgb = 0xFFFF0000u;
    QByteArray format;
    const QImage framed = decodeShareTestJpeg(processSharePreviewPng(params), &format);
    ASSERT_EQ(framed.size(), QSize(1976, 3513));
    // The band starts at row 3900 x 3513 / 4000, about 3425, so row 3500 is black only if the
    // bottom was scaled in and not cut off.
    expectNearColor(framed, {513 + 474, 3500}, Qt::black);
    expectNearColor(framed, {513 + 474, 100}, Qt::white);
    expectNearColor(framed, {505, 100}, Qt::red);
    // The scaled picture is 949 wide and starts at column 513, so six columns past its end the
    // background must show.
    expectNearColor(framed, {513 + 949 + 6, 100}, Qt::red);
}

TEST(SharePreviewProcessing, BytesThatAreNoPictureFailWithTheDecodingError)
{
    // Empty input, plain text, and a correct PNG signature followed by rubbish. The last one
    // passes a look at the first bytes and fails in the decoder itself.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("not a png"), QByteArray("\x89PNG\r\n\x1a\n broken", 16)}) {
        ShareImageProcessParams params;
        params.pngBytes = bytes;
        try {
            processSharePreviewPng(params);
            // Reached when nothing was thrown; without it, a missing error would let the test
            // pass.
            ADD_FAILURE() << "no failure for " << bytes.toHex().toStdString();
        } catch (const StateError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Share preview PNG decoding failed."));
        }
    }
}

TEST(SharePreviewProcessing, TheWorkerGivesTheSameBytesAndTheSameFailure)
{
    QImage content(300, 500, QImage::Format_RGB32);
    content.fill(QColor(10, 120, 60));
    ShareImageProcessParams params;
    params.pngBytes = encodeShareTestImage(content, "png");
    const QByteArray direct = processSharePreviewPng(params);
    // Both runs take the same parameters, the default background included, so the bytes can be
    // compared directly.
    EXPECT_EQ(test::run(processOnWorker(params)), direct);

    params.pngBytes = "garbage";
    try {
        // The exception has to cross from the worker to the waiting caller with its type and
        // message intact, or the handler below would not match.
        test::run(processOnWorker(params));
        ADD_FAILURE() << "no failure";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Share preview PNG decoding failed."));
    }
}
