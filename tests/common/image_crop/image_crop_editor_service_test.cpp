/*
 * Checks the service that decodes a picture and turns a rectangle of it into a JPEG of a fixed
 * output size. Several tests build a source with four coloured quadrants in memory, crop it,
 * decode the result and read sample pixels, so a wrong offset, turn or scale shows up as a wrong
 * colour. Bad geometry and unreadable sources end in the same exception type. The source bytes are
 * passed with each call, and the rectangle is given in pixels of an image size named by the
 * caller.
 */
#include "common/image_crop/image_crop_editor_exception.h"
#include "common/image_crop/image_crop_editor_service.h"
#include "common/image_crop/image_crop_test_images.h"

#include <QImage>
#include <QRectF>
#include <QTransform>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quorvalin {
namespace {

// These must match the quadrants of the test image: red at the top left, green at the top right,
// blue at the bottom left and yellow at the bottom right.
const QColor kCropRed(255, 0, 0);
const QColor kCropGreen(0, 255, 0);
const QColor kCropBlue(0, 0, 255);
const QColor kCropYellow(255, 255, 0);

ImageCropEditorService &cropService()
{
    return ImageCropEditorService::instance();
}

// Gives true only for ImageCropEditorException. Work that succeeds gives false, and another
// exception type passes through and fails the calling test.
bool throwsNothingToCrop(const std::function<void()> &work)
{
    try {
        work();
    } catch (const ImageCropEditorException &) {
        return true;
    }
    return false;
}

TEST(ImageCropEditorService, SceneRectIsTheBoundOfTheFrameMappedBackThroughTheTransform)
{
    struct Case {
        std::string name;
        QTransform transform;
        QRectF viewport;
        QRectF expected;
    };
    // Each corner goes back through the inverse, (x - offset) / scale. In the second row the left
    // edge is (10 - 10) / 2 = 0 and the width 200 / 2 = 100. In the third the left edge is (0 -
    // 100) / 0.5 = -200: the scene rectangle may lie outside the image and is not clipped at this
    // step.
    const Case cases[] = {
        {"identity", QTransform(), QRectF(10, 20, 30, 40), QRectF(10, 20, 30, 40)},
        {"scaled 2 and moved", QTransform(2, 0, 0, 2, 10, 20), QRectF(10, 20, 200, 100), QRectF(0, 0, 100, 50)},
        {"zoomed out, image right of the frame", QTransform(0.5, 0, 0, 0.5, 100, 0), QRectF(0, 0, 50, 50), QRectF(-200, 0, 100, 100)},
        {"logo frame over a 4000 x 3000 photo", QTransform(0.238, 0, 0, 0.238, 24, -8.2), QRectF(24, 135.8, 952, 428.4),
         QRectF(0, 144 / 0.238, 4000, 1800)},
    };
    for (const Case &c : cases) {
        const QRectF scene = cropService().sceneRectFromViewport(c.transform, c.viewport);
        EXPECT_NEAR(scene.left(), c.expected.left(), 1e-6) << c.name;
        EXPECT_NEAR(scene.top(), c.expected.top(), 1e-6) << c.name;
        EXPECT_NEAR(scene.width(), c.expected.width(), 1e-6) << c.name;
        EXPECT_NEAR(scene.height(), c.expected.height(), 1e-6) << c.name;
    }
    // A transform with scale zero has no inverse. QTransform::inverted() returns the identity for
    // it, so unless this case is caught the viewport would come back as if it were the scene.
    EXPECT_TRUE(throwsNothingToCrop([] { cropService().sceneRectFromViewport(QTransform(0, 0, 0, 0, 0, 0), QRectF(0, 0, 10, 10)); }));
}

// Whatever the source's format and size, the result is a JPEG of exactly the output size.
TEST(ImageCropEditorService, TheResultIsAJpegOfExactlyTheOutputSize)
{
    struct Case {
        std::string name;
        QByteArray source;
        QSize sourceSize;
        QRectF pixelRect;
    };
    // The rectangles need not have the shape of the output, since the crop is stretched to it. The
    // last one runs from -500 to 1500 on both axes and is cut down to the whole 120 x 80 image.
    const Case cases[] = {
        {"png, inside", test::encodeCropTestImage(test::cropTestQuadrants(300, 200), "png"), QSize(300, 200), QRectF(50, 0, 200, 200)},
        {"jpeg, wide strip", test::encodeCropTestImage(test::cropTestQuadrants(1000, 50), "jpeg"), QSize(1000, 50),
         QRectF(0, 0, 1000, 50)},
        {"bmp, smaller than the output", test::encodeCropTestImage(test::cropTestQuadrants(64, 64), "bmp"), QSize(64, 64),
         QRectF(0, 0, 64, 64)},
        {"indexed png, fractional rectangle",
         test::encodeCropTestImage(test::cropTestQuadrants(90, 90).convertToFormat(QImage::Format_Indexed8), "png"),
         QSize(90, 90), QRectF(0.4, 10.6, 33.3, 17.2)},
        {"png, clipped at every edge", test::encodeCropTestImage(test::cropTestQuadrants(120, 80), "png"), QSize(120, 80),
         QRectF(-500, -500, 2000, 2000)},
    };
    const ImageCropExportConfig configs[] = {ImageCropExportConfig::userProfilePhoto(), ImageCropExportConfig::companyLogo()};
    for (const Case &c : cases) {
        for (const ImageCropExportConfig &config : configs) {
            QByteArray format;
            // The height comes before the width. Swapping them still compiles and goes unnoticed
            // with square sources, which is why some of these are not square.
            const QByteArray bytes =
                cropService().cropSceneRect(config, c.sourceSize.height(), c.sourceSize.width(), c.pixelRect, c.source);
            const QImage output = test::decodeCropTestOutput(bytes, &format);
            // FF D8 is the marker that opens a JPEG stream, so the raw bytes are checked as well
            // as the format the decoder reports.
            EXPECT_TRUE(bytes.startsWith("\xFF\xD8")) << c.name;
            EXPECT_EQ(format, QByteArray("jpeg")) << c.name;
            EXPECT_EQ(output.size(), QSize(config.outputWidth(), config.outputHeight())) << c.name;
        }
    }
}

// A frame partly outside the image gives the part on the image, stretched to the output size.
TEST(ImageCropEditorService, AClippedRectangleIsStretchedAndOneWhollyOutsideFails)
{
    const QByteArray source = test::encodeCropTestImage(test::cropTestQuadrants(200, 200), "png");
    const ImageCropExportConfig photo = ImageCropExportConfig::userProfilePhoto();
    struct Clipped {
        std::string name;
        QRectF pixelRect;
        QColor colour;
    };
    // The first rectangle spans x from 100 to 300 and y from -100 to 100. Clipped to the 200 x 200
    // image, it keeps x from 100 to 200 and y from 0 to 100, which is the green quadrant alone.
    const Clipped clipped[] = {
        {"beyond the top right: the green quadrant", QRectF(100, -100, 200, 200), kCropGreen},
        {"beyond the top left: the red quadrant", QRectF(-50, -50, 150, 150), kCropRed},
        {"beyond the bottom right: the yellow quadrant", QRectF(100, 100, 500, 500), kCropYellow},
    };
    for (const Clipped &c : clipped) {
        const QImage output = test::decodeCropTestOutput(cropService().cropSceneRect(photo, 200, 200, c.pixelRect, source));
        ASSERT_EQ(output.size(), QSize(512, 512)) << c.name;
        // Three corners and the centre are sampled: padding in place of the part off the image
        // would show up near a corner in another colour.
        for (const QPoint at : {QPoint(8, 8), QPoint(256, 256), QPoint(503, 503), QPoint(8, 503)})
            EXPECT_TRUE(test::cropTestColourNear(output.pixelColor(at), c.colour)) << c.name << " at " << at.x() << "," << at.y();
    }

    struct Outside {
        std::string name;
        QRectF pixelRect;
    };
    // Touching counts as outside, as a rectangle starting at x = 200 shares no pixel with columns
    // 0 to 199. NaN has its own row because comparisons such as x >= width are false for it, so a
    // range check alone would let it through.
    const Outside outside[] = {
        {"right of the image", QRectF(250, 0, 50, 50)},
        {"touching the right edge", QRectF(200, 0, 50, 50)},
        {"above the image", QRectF(0, -100, 50, 50)},
        {"left and below", QRectF(-100, 300, 50, 50)},
        {"no width", QRectF(10, 10, 0, 50)},
        {"not a number", QRectF(qQNaN(), 0, 10, 10)},
    };
    for (const Outside &c : outside)
        EXPECT_TRUE(throwsNothingToCrop([&] { cropService().cropSceneRect(photo, 200, 200, c.pixelRect, source); })) << c.name;
}

TEST(ImageCropEditorService, SourcesThatCannotBeDecodedGiveTheCropFailure)
{
    struct Case {
        std::string name;
        QByteArray source;
    };
    // 20000 x 20000 pixels at 4 bytes each are 1.6 billion bytes, about 1.5 GiB. Such a source has
    // to fail with the same exception as bytes that are no image at all.
    const Case cases[] = {
        {"no bytes", QByteArray()},
        {"not an image", QByteArray("certainly not a picture of anything")},
        {"declares 20000 x 20000 (1.5 GB)", test::bmpHeaderDeclaring(20000, 20000)},
        {"declares no width", test::bmpHeaderDeclaring(0, 10)},
    };
    for (const Case &c : cases) {
        // Both ways in are tried, so a caller can catch one exception type whether it decodes
        // first or crops straight away.
        EXPECT_TRUE(throwsNothingToCrop([&] { cropService().decode(c.source); })) << c.name;
        EXPECT_TRUE(throwsNothingToCrop([&] {
            cropService().cropSceneRect(ImageCropExportConfig::companyLogo(), 10, 10, QRectF(0, 0, 10, 10), c.source);
        })) << c.name;
    }
}

// Display and export apply the orientation tag alike: the part the user framed on the turned
// picture is the part exported.
TEST(ImageCropEditorService, AnOrientationTagTurnsTheImageForDisplayAndExportAlike)
{
    struct Case {
        int orientation;
        QSize shownSize;
        QColor topLeft;
        QColor bottomRight;
    };
    // These are EXIF orientation values: 1 is upright, 3 a half turn, 6 a quarter turn clockwise
    // for display and 8 one counter-clockwise. With 6 the 80 x 40 picture is shown as 40 x 80, its
    // blue bottom left quadrant moves to the top left and its green top right one to the bottom
    // right.
    const Case cases[] = {
        {1, QSize(80, 40), kCropRed, kCropYellow},
        {3, QSize(80, 40), kCropYellow, kCropRed},
        {6, QSize(40, 80), kCropBlue, kCropGreen},
        {8, QSize(40, 80), kCropGreen, kCropBlue},
    };
    const QImage original = test::cropTestQuadrants(80, 40);
    for (const Case &c : cases) {
        const QByteArray source = test::jpegWithExifOrientation(original, c.orientation);
        const ImageCropDecodedImage shown = cropService().decodeForDisplay(source);
        EXPECT_EQ(shown.pixelSize, c.shownSize) << "orientation " << c.orientation;
        EXPECT_EQ(shown.preview.size(), c.shownSize) << "orientation " << c.orientation;

        // Half of each shown side, so one quadrant: 20 x 40 for a 40 x 80 picture. The rectangles
        // below keep 4 pixels clear on each side, leaving 12 x 32, so that colours blurred across
        // the borders by JPEG stay out.
        const QSize quarter(c.shownSize.width() / 2, c.shownSize.height() / 2);
        const QImage topLeft = test::decodeCropTestOutput(cropService().cropSceneRect(
            ImageCropExportConfig::userProfilePhoto(), c.shownSize.height(), c.shownSize.width(), QRectF(QPointF(4, 4), quarter - QSize(8, 8)), source));
        const QImage bottomRight = test::decodeCropTestOutput(cropService().cropSceneRect(
            ImageCropExportConfig::userProfilePhoto(), c.shownSize.height(), c.shownSize.width(),
            QRectF(QPointF(quarter.width() + 4, quarter.height() + 4), quarter - QSize(8, 8)), source));
        // (256, 256) is the middle of the 512 x 512 output. The rectangles were given in the
        // turned picture's coordinates, so an export that ignored the tag would show another
        // quadrant here.
        EXPECT_TRUE(test::cropTestColourNear(topLeft.pixelColor(256, 256), c.topLeft)) << "orientation " << c.orientation;
        EXPECT_TRUE(test::cropTestColourNear(bottomRight.pixelColor(256, 256), c.bottomRight)) << "orientation " << c.orientation;
    }
}

// JPEG has no alpha: transparent parts come out white, as on the screen's white page, not black.
TEST(ImageCropEditorService, TransparencyIsFlattenedOntoWhite)
{
    struct Case {
        std::string name;
        QColor fill;
        QColor expected;
    };
    // Each channel is blended with white by alpha. Black at 128 gives 255 * (1 - 128 / 255) = 127;
    // with red the first channel stays at 255, because the fill and the white both have it full.
    const Case cases[] = {
        {"fully transparent", QColor(0, 0, 0, 0), QColor(255, 255, 255)},
        {"half transparent black", QColor(0, 0, 0, 128), QColor(127, 127, 127)},
        {"half transparent red", QColor(255, 0, 0, 128), QColor(255, 127, 127)},
        {"opaque blue", QColor(0, 0, 255, 255), QColor(0, 0, 255)},
    };
    for (const Case &c : cases) {
        QImage image(60, 60, QImage::Format_ARGB32);
        image.fill(c.fill);
        const QByteArray source = test::encodeCropTestImage(image, "png");
        const QImage output = test::decodeCropTestOutput(
            cropService().cropSceneRect(ImageCropExportConfig::companyLogo(), 60, 60, QRectF(0, 0, 60, 60), source));
        // (240, 108) is the middle of the 480 x 216 output. The tolerance of 12 leaves room for
        // JPEG loss and for rounding in the blend.
        EXPECT_TRUE(test::cropTestColourNear(output.pixelColor(240, 108), c.expected, 12)) << c.name;
    }
}

// Over the image reader's default limit of 128 MB: a 6000 x 6000 photo (144 MB decoded) still
// opens; the screen gets a picture of at most 4096 on its longest side.
TEST(ImageCropEditorService, ALargePhotoDecodesAndItsPreviewFitsOneTexture)
{
    QByteArray source;
    {
        // The inner scope frees this 144 MB picture before the service decodes its own copy; only
        // the encoded bytes remain.
        QImage large(6000, 6000, QImage::Format_RGB32);
        large.fill(QColor(20, 120, 200));
        source = test::encodeCropTestImage(large, "jpeg", 50);
    }
    // pixelSize keeps the full size although the preview is smaller. Crop rectangles refer to the
    // size passed with them, so the preview's size must not be mistaken for the image's.
    const ImageCropDecodedImage decoded = cropService().decodeForDisplay(source);
    EXPECT_EQ(decoded.pixelSize, QSize(6000, 6000));
    EXPECT_EQ(decoded.preview.size(), QSize(4096, 4096));

    // The export gets the source bytes and not the preview, so its 4000 x 4000 rectangle is given
    // in pixels of the full 6000 x 6000 picture.
    const QImage output = test::decodeCropTestOutput(
        cropService().cropSceneRect(ImageCropExportConfig::userProfilePhoto(), 6000, 6000, QRectF(1000, 1000, 4000, 4000), source));
    EXPECT_EQ(output.size(), QSize(512, 512));
    EXPECT_TRUE(test::cropTestColourNear(output.pixelColor(256, 256), QColor(20, 120, 200), 12));
}

// A rectangle given in pixels of a differently sized decode covers the same part of the picture.
TEST(ImageCropEditorService, ARectangleForAnotherImageSizeCoversTheSamePart)
{
    const QByteArray source = test::encodeCropTestImage(test::cropTestQuadrants(200, 100), "png");
    // Height 50 and width 100 describe a decode at half the true 200 x 100, so the rectangle has
    // to be doubled: (50, 0, 50, 25) becomes (100, 0, 100, 50), the green quadrant. Taken as it
    // stands, it would cover x from 50 to 100, which is red.
    const QImage output = test::decodeCropTestOutput(
        cropService().cropSceneRect(ImageCropExportConfig::userProfilePhoto(), 50, 100, QRectF(50, 0, 50, 25), source));
    EXPECT_TRUE(test::cropTestColourNear(output.pixelColor(256, 256), kCropGreen));
}

} // namespace
} // namespace quorvalin
