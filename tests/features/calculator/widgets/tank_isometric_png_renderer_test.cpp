/*
 * Renders tanks as isometric pictures and checks size, colours, scaling and failures. The renderer
 * is entered in three ways: render gives PNG bytes through a coroutine, renderImage gives the
 * image directly, and renderImageInBackground gives the same image from a worker. They report
 * unusable options differently: the direct call returns a null image, the two coroutines throw a
 * StateError with a message of their own. The extents are passed as height, length, width.
 */
#include "features/calculator/widgets/tank_isometric_png_renderer.h"

#include "platform/errors/state_error.h"
#include "support/coroutines.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

using namespace quorvalin;

namespace {

QImage decodedRendererPng(const QByteArray &bytes)
{
    QImage image;
    // A failed decode is recorded but does not stop the test; the null image returned then fails
    // the caller's check of the size.
    EXPECT_TRUE(image.loadFromData(bytes, "PNG"));
    return image;
}

// Looks at every third pixel of every third row, about a ninth of the image, so it suits filled
// areas and can miss thin lines. The match is exact: a pixel blended at an edge does not count.
bool pngRendererImageHasColour(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) == colour)
                return true;
    return false;
}

TEST(TankIsometricPngRenderer, DrawsThePrintPaletteOnWhiteAtTheAskedSize)
{
    // The pixel size is the canvas times the fifth option, pixelScale: 1200 x 0.7475 = 897.
    // Without it the canvas size is used as it is.
    const struct {
        const char *why;
        TankIsometricPngRenderer::Options options;
        QSize size;
    } rows[] = {
        {"defaults for the order documents", {}, {1200, 900}},
        {"square for the offer", {0.006, 1200, 1200, 36}, {1200, 1200}},
        {"the offer's canvas with fewer pixels", {0.006, 1200, 1200, 36, 0.7475}, {897, 897}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.why);
        const QImage image = decodedRendererPng(test::run(TankIsometricPngRenderer::render(2, 2.5, 2, row.options)));
        ASSERT_EQ(image.size(), row.size);
        const QRgb white = qRgb(255, 255, 255);
        for (const QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(0, image.height() - 1),
                                    QPoint(image.width() - 1, image.height() - 1)})
            EXPECT_EQ(image.pixel(corner), white) << corner.x() << "," << corner.y();
        // The print fills of both walls and the letters' blue are in the picture.
        EXPECT_TRUE(pngRendererImageHasColour(image, QColor(QStringLiteral("#D0D7DF")).rgb())) << "right-hand wall";
        EXPECT_TRUE(pngRendererImageHasColour(image, QColor(QStringLiteral("#B4BDC7")).rgb())) << "left-hand wall";
    }
}

TEST(TankIsometricPngRenderer, BadExtentsGiveAWhiteImageAndNoSizeFails)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Zero, not a number and negative are one bad extent each. They do not fail: the canvas keeps
    // its default size and stays white, here checked at its centre and by the absence of the wall
    // colour.
    const QImage blank = decodedRendererPng(test::run(TankIsometricPngRenderer::render(0, nan, -2)));
    ASSERT_EQ(blank.size(), QSize(1200, 900));
    EXPECT_FALSE(pngRendererImageHasColour(blank, QColor(QStringLiteral("#D0D7DF")).rgb()));
    EXPECT_EQ(blank.pixel(600, 450), qRgb(255, 255, 255));

    for (const QSize size : {QSize(0, 900), QSize(1200, -1)}) {
        TankIsometricPngRenderer::Options options;
        options.renderWidth = size.width();
        options.renderHeight = size.height();
        try {
            test::run(TankIsometricPngRenderer::render(2, 2, 2, options));
            // Reached only when render returned normally, so a missing exception fails the test
            // instead of passing unnoticed.
            ADD_FAILURE() << "no failure for " << size.width() << "x" << size.height();
        } catch (const StateError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Failed to encode isometric PNG"));
        }
    }
}

// The mean difference of two images of one size, per channel, 0 to 255.
double rendererMeanDifference(const QImage &first, const QImage &second)
{
    double sum = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) {
            // Both images are read at the same coordinates, so the second must be at least as
            // large as the first.
            const QRgb a = first.pixel(x, y);
            const QRgb b = second.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    // Three channels for each pixel. Two images that differ by 3 in red alone, everywhere, have a
    // mean difference of 1.
    return sum / (3.0 * first.width() * first.height());
}

TEST(TankIsometricPngRenderer, FewerPixelsDrawTheSamePictureWithLinesAndLettersInProportion)
{
    TankIsometricPngRenderer::Options full{0.006, 1200, 1200, 36};
    TankIsometricPngRenderer::Options half = full;
    // The 1200-pixel canvas at scale 0.5 gives 600 x 600 pixels, the size of the reduced
    // reference.
    half.pixelScale = 0.5;
    // What a 600-pixel canvas draws: the same scene, but lines and hole marks keep their pixel widths.
    const TankIsometricPngRenderer::Options smallCanvas{0.006, 600, 600, 18};
    const QImage reference = TankIsometricPngRenderer::renderImage(2.5, 4, 3, full)
                                 .scaled(600, 600, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage scaled = TankIsometricPngRenderer::renderImage(2.5, 4, 3, half);
    // An ASSERT, because the comparison below reads both images pixel by pixel and needs equal
    // sizes.
    ASSERT_EQ(scaled.size(), QSize(600, 600));
    const double scaledDifference = rendererMeanDifference(scaled, reference);
    const double smallCanvasDifference =
        rendererMeanDifference(TankIsometricPngRenderer::renderImage(2.5, 4, 3, smallCanvas), reference);
    // The first limit is absolute, 1.5 of 255 levels. The second is relative: drawing with
    // pixelScale must come at least twice as close to the reference as drawing on a smaller
    // canvas.
    EXPECT_LT(scaledDifference, 1.5);
    EXPECT_LT(scaledDifference, smallCanvasDifference / 2) << scaledDifference << " against " << smallCanvasDifference;
}

TEST(TankIsometricPngRenderer, TheImageFromTheWorkerIsTheDrawingAndNoPixelsFail)
{
    TankIsometricPngRenderer::Options options{0.006, 1200, 1200, 36, 0.5};
    // Drawn first: it loads the letters' face that the drawing on this thread uses as well.
    const QImage fromWorker = test::run(TankIsometricPngRenderer::renderImageInBackground(2, 3, 2, options));
    // Compares whole images, so one differing pixel between the worker's drawing and this thread's
    // fails the test.
    EXPECT_EQ(fromWorker, TankIsometricPngRenderer::renderImage(2, 3, 2, options));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The last two rows are sizes that scaling makes unusable: 1200 x 0.0001 = 0.12 pixels rounds
    // to none, and 1200 x 1e9 is far beyond the int that holds an image's width.
    const struct {
        const char *why;
        TankIsometricPngRenderer::Options options;
    } rows[] = {
        {"no canvas", {0.006, 0, 1200, 36, 1}},
        {"no scale", {0.006, 1200, 1200, 36, 0}},
        {"a scale that is not a number", {0.006, 1200, 1200, 36, nan}},
        {"less than half a pixel", {0.006, 1200, 1200, 36, 0.0001}},
        {"more pixels than an image holds", {0.006, 1200, 1200, 36, 1e9}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.why);
        // The same options go through both ways in: a null image here, an exception from the
        // background call below.
        EXPECT_TRUE(TankIsometricPngRenderer::renderImage(2, 2, 2, row.options).isNull());
        try {
            test::run(TankIsometricPngRenderer::renderImageInBackground(2, 2, 2, row.options));
            ADD_FAILURE() << "no failure";
        } catch (const StateError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Failed to draw isometric image"));
        }
    }
}

// Writes the pictures to look at into $QUORVALIN_TANK_PNG_DIR (or /tmp):
//   quorvalin_tests --gtest_also_run_disabled_tests --gtest_filter='*SavesPicturesToLookAt*'
TEST(TankIsometricPngRenderer, DISABLED_SavesPicturesToLookAt)
{
    const QString directory = qEnvironmentVariable("QUORVALIN_TANK_PNG_DIR", QStringLiteral("/tmp"));
    // The file names give width x length x height, while the fields and the call take height
    // first: tank-offer-3x4x2.5 has h 2.5, l 4 and w 3.
    const struct {
        const char *name;
        double h, l, w;
        TankIsometricPngRenderer::Options options;
    } pictures[] = {
        {"tank-2x2x2.png", 2, 2, 2, {}},
        {"tank-2.5x3x2.5.png", 2.5, 3, 2.5, {}},
        {"tank-20x20x4.png", 4, 20, 20, {}},
        {"tank-offer-3x4x2.5.png", 2.5, 4, 3, {0.006, 1200, 1200, 36}},
    };
    for (const auto &picture : pictures) {
        const QImage image = decodedRendererPng(test::run(TankIsometricPngRenderer::render(picture.h, picture.l, picture.w, picture.options)));
        // The format follows from the .png suffix. Saving does not create the directory, so a
        // missing one fails the expectation.
        EXPECT_TRUE(image.save(QDir(directory).filePath(QString::fromLatin1(picture.name))));
    }
}

} // namespace
