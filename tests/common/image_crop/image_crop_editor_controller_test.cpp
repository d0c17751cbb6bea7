/*
 * Checks the crop editor's controller, from its geometry up to finished exports. The first tests
 * call static functions for the frame, the starting transform and the zoom; the fixture tests then
 * go through whole sessions. A session has a fixed order: load an image, sync the viewport with a
 * frame and a pixel ratio, then pan, zoom and export. Loading and exporting are asynchronous, so a
 * test either runs the coroutine to its end or waits for a number of signals.
 */
#include "common/image_crop/image_crop_editor_controller.h"
#include "common/image_crop/image_crop_editor_exception.h"
#include "common/image_crop/image_crop_test_images.h"
#include "support/coroutines.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace quorvalin {
namespace {

// Each component is compared on its own, so a failure shows which one is off. The margin of 1e-9
// absorbs rounding from ratios such as 480 / 216.
void expectRectNear(const QRectF &actual, const QRectF &expected, const std::string &name)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << name;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << name;
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9) << name;
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9) << name;
}

// A result that is ready when the controller awaits it arrives at once, before a spy's wait()
// would start: wait for the count instead.
bool cropSpyReaches(const QSignalSpy &spy, qsizetype count)
{
    // qWaitFor keeps the event loop running while it polls, which results delivered through the
    // loop need. It returns false after 10 seconds.
    return QTest::qWaitFor([&] { return spy.count() >= count; }, 10000);
}

// Takes the task by rvalue because a QCoro task can be moved but not copied. Only
// ImageCropEditorException counts as a crop failure; another exception type passes through and
// fails the test.
bool cropControllerFailsToCrop(QCoro::Task<QByteArray> &&task)
{
    try {
        test::run(std::move(task));
    } catch (const ImageCropEditorException &) {
        return true;
    }
    return false;
}

TEST(ImageCropEditorController, TheFrameKeeps24FromTheSidesAndItsShapeCentred)
{
    struct Case {
        std::string name;
        ImageCropExportConfig config;
        QSizeF area;
        QRectF expected;
    };
    const ImageCropExportConfig circle = ImageCropExportConfig::userProfilePhoto();
    const ImageCropExportConfig logo = ImageCropExportConfig::companyLogo();
    // The logo's shape is 480 : 216, about 2.22, so a height of 452 gives a width of about 1004.4.
    const double logoWidthAt452 = 452 * 480.0 / 216.0;
    // The area loses 24 on each side, and the largest rectangle of the configured shape is centred
    // in the rest. For the logo, 1000 x 700 leaves 952 x 652; the width decides, the height is 952
    // * 216 / 480 = 428.4 and the top is (700 - 428.4) / 2 = 135.8. An area smaller than the
    // margins gives an empty frame at its centre, never a negative size: 40 x 30 gives (20, 15).
    const Case cases[] = {
        {"circle in a wide area: height-bound square", circle, QSizeF(1000, 700), QRectF(174, 24, 652, 652)},
        {"circle in a tall area: width-bound square", circle, QSizeF(300, 1000), QRectF(24, 374, 252, 252)},
        {"logo, 952 / 652 < 2.22: width-bound", logo, QSizeF(1000, 700), QRectF(24, 135.8, 952, 428.4)},
        {"logo in a very wide area: height-bound", logo, QSizeF(2000, 500), QRectF((2000 - logoWidthAt452) / 2, 24, logoWidthAt452, 452)},
        {"logo at exactly its ratio", logo, QSizeF(480 + 48, 216 + 48), QRectF(24, 24, 480, 216)},
        {"circle in an area smaller than the margins", circle, QSizeF(40, 30), QRectF(20, 15, 0, 0)},
        {"logo in an area without width", logo, QSizeF(48, 100), QRectF(24, 50, 0, 0)},
        {"logo in an area without height", logo, QSizeF(500, 48), QRectF(24, 24, 452, 452 / (480.0 / 216.0))},
    };
    for (const Case &c : cases)
        expectRectNear(ImageCropEditorController::frameRectFor(c.config, c.area), c.expected, c.name);
}

// The image just covers the frame and is centred on it.
TEST(ImageCropEditorController, TheInitialViewportCoversTheFrameCentred)
{
    struct Case {
        std::string name;
        QRectF frame;
        QSizeF image;
        double baseScale;
    };
    // The base scale is the larger of the two ratios of frame side to image side. The 1000 x 100
    // image gives max(0.952, 4.284) = 4.284, and the 4000 x 3000 photo max(0.238, 0.1428) = 0.238.
    // The smaller ratio would leave part of the frame uncovered.
    const Case cases[] = {
        {"square photo, circle frame", QRectF(174, 24, 652, 652), QSizeF(400, 400), 652.0 / 400},
        {"4000 x 3000 photo, logo frame", QRectF(24, 135.8, 952, 428.4), QSizeF(4000, 3000), 952.0 / 4000},
        {"same photo at pixel ratio 2", QRectF(24, 135.8, 952, 428.4), QSizeF(2000, 1500), 952.0 / 2000},
        {"wide logo image, logo frame: height decides", QRectF(24, 135.8, 952, 428.4), QSizeF(1000, 100), 4.284},
        {"tall image, circle frame: width decides", QRectF(174, 24, 652, 652), QSizeF(100, 1000), 6.52},
    };
    for (const Case &c : cases) {
        const ImageCropEditorController::InitialViewport viewport = ImageCropEditorController::initialViewportFor(c.frame, c.image);
        EXPECT_NEAR(viewport.baseScale, c.baseScale, 1e-9) << c.name;
        const QRectF shown = viewport.transform.mapRect(QRectF(QPointF(0, 0), c.image));
        EXPECT_NEAR(shown.center().x(), c.frame.center().x(), 1e-9) << c.name;
        EXPECT_NEAR(shown.center().y(), c.frame.center().y(), 1e-9) << c.name;
        // Grown by 1e-9 so that rounding cannot make an edge lying exactly on the frame count as
        // inside it.
        EXPECT_TRUE(shown.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(c.frame)) << c.name;
        // One side has to match the frame, which rules out a scale that covers it but is larger
        // than needed.
        EXPECT_TRUE(std::abs(shown.width() - c.frame.width()) < 1e-9 || std::abs(shown.height() - c.frame.height()) < 1e-9) << c.name;
    }
}

TEST(ImageCropEditorController, ZoomStaysBetweenTheLimitsAndKeepsTheFocusInPlace)
{
    struct Case {
        std::string name;
        double factor;
        QPointF focus;
        double scale;
    };
    // Scale 2, limits 2 and 8.
    const QTransform start(2, 0, 0, 2, 100, 50);
    // The resulting scale is clamped: 2 * 10 = 20 becomes 8, and 2 * 0.5 = 1 becomes 2. A factor
    // of zero or less changes nothing, since zero would make the transform impossible to invert
    // and a negative one would mirror the image.
    const Case cases[] = {
        {"zooming out at the lower limit", 0.5, QPointF(300, 200), 2},
        {"zooming in", 1.5, QPointF(300, 200), 3},
        {"zooming in past the upper limit", 10, QPointF(0, 0), 8},
        {"no factor", 0, QPointF(10, 10), 2},
        {"negative factor", -2, QPointF(10, 10), 2},
    };
    for (const Case &c : cases) {
        const QTransform zoomed = ImageCropEditorController::zoomedTransform(start, c.factor, c.focus, 2, 8);
        EXPECT_NEAR(zoomed.m11(), c.scale, 1e-9) << c.name;
        EXPECT_NEAR(zoomed.m22(), c.scale, 1e-9) << c.name;
        // Finds the image point under the focus before the zoom and checks that the new transform
        // puts it back there. Focus (300, 200) with scale 2 and offset (100, 50) is image point
        // (100, 75); at scale 3 the offset must therefore become (0, -25).
        const QPointF underFocus = start.inverted().map(c.focus);
        const QPointF after = zoomed.map(underFocus);
        EXPECT_NEAR(after.x(), c.focus.x(), 1e-9) << c.name;
        EXPECT_NEAR(after.y(), c.focus.y(), 1e-9) << c.name;
    }
    EXPECT_GT(ImageCropEditorController::wheelZoomFactor(120), 1);
    EXPECT_LT(ImageCropEditorController::wheelZoomFactor(-120), 1);
    // A wheel step forward and one back cancel out, so turning the wheel back restores the scale
    // as long as no limit was reached.
    EXPECT_NEAR(ImageCropEditorController::wheelZoomFactor(120) * ImageCropEditorController::wheelZoomFactor(-120), 1, 1e-12);
}

// Gives each test a fresh controller for the profile photo, a source with four coloured quadrants
// and a frame. The frame is the one that frameRectFor() returns for this configuration in an area
// of 1000 x 700.
class ImageCropEditorControllerFlow : public ::testing::Test {
protected:
    ImageCropEditorController photo{ImageCropExportConfig::userProfilePhoto()};
    // 400 x 400: red, green / blue, yellow.
    const QByteArray square = test::encodeCropTestImage(test::cropTestQuadrants(400, 400), "png");
    const QRectF circleFrame{174, 24, 652, 652};
};

// A square under the circle starts exactly covering it; zoom stops at 1× and 4× that scale.
TEST_F(ImageCropEditorControllerFlow, ASquareSourceStartsCoveringTheCircleAndZoomsUpToFourTimes)
{
    test::run(photo.loadImage(square));
    // The display size is divided by the pixel ratio, so a zero must not be stored. The ratio
    // stays at 1 and the next valid call can still set up the viewport.
    photo.syncViewport(circleFrame, 0);
    EXPECT_FALSE(photo.viewportReady()) << "a pixel ratio of 0 is ignored";
    EXPECT_DOUBLE_EQ(photo.pixelRatio(), 1);

    photo.syncViewport(circleFrame, 1);
    ASSERT_TRUE(photo.viewportReady());
    // 652 / 400 = 1.63 is both the starting scale and the lower limit; the upper limit is 4 * 1.63
    // = 6.52.
    const double base = 652.0 / 400;
    EXPECT_DOUBLE_EQ(photo.baseScale(), base);
    EXPECT_DOUBLE_EQ(photo.minimumScale(), base);
    EXPECT_DOUBLE_EQ(photo.maximumScale(), 4 * base);
    EXPECT_EQ(photo.transform().mapRect(QRectF(0, 0, 400, 400)), circleFrame);

    photo.zoomBy(0.5, circleFrame.center());
    EXPECT_DOUBLE_EQ(photo.scale(), base);
    // The sixth step already passes the limit, as 1.3^5 is about 3.7 and 1.3^6 about 4.8. The
    // remaining steps must leave the scale exactly on it.
    for (int step = 0; step < 20; ++step)
        photo.zoomBy(1.3, QPointF(300, 300));
    EXPECT_DOUBLE_EQ(photo.scale(), 4 * base);

    // A later layout (a resized window) keeps the transform.
    const QTransform kept = photo.transform();
    // Working out the start again for the new frame would throw away the pan and zoom the user has
    // made.
    photo.syncViewport(QRectF(24, 24, 300, 300), 1);
    EXPECT_EQ(photo.transform(), kept);
}

TEST_F(ImageCropEditorControllerFlow, TheDisplaySizeIsThePixelSizeOverThePixelRatio)
{
    // Before a load the size is zero, so it can be read at any time.
    EXPECT_EQ(photo.displayImageSize(), QSizeF(0, 0));
    test::run(photo.loadImage(square));
    EXPECT_EQ(photo.displayImageSize(), QSizeF(400, 400));
    // At ratio 2 the 400 pixels take up 200 display units, so the scale that covers the frame
    // doubles from 1.63 to 3.26.
    photo.syncViewport(circleFrame, 2);
    EXPECT_EQ(photo.displayImageSize(), QSizeF(200, 200));
    EXPECT_DOUBLE_EQ(photo.baseScale(), 652.0 / 200);
}

// The whole chain: what lies under the frame at the start, after a pan half out of the image,
// and after panning the image away.
TEST_F(ImageCropEditorControllerFlow, TheExportIsWhatLiesUnderTheFrame)
{
    // Sample points lie in the 512 x 512 output. 128 and 384 are the middles of its quadrants, far
    // from the colour borders that JPEG blurs.
    struct Sample {
        QPoint at;
        QColor colour;
    };
    const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), yellow(255, 255, 0);
    struct Case {
        std::string name;
        double pixelRatio;
        QPointF pan;
        std::vector<Sample> samples;
    };
    const std::vector<Case> cases = {
        {"as opened", 1, QPointF(0, 0), {{{128, 128}, red}, {{384, 128}, green}, {{128, 384}, blue}, {{384, 384}, yellow}}},
        {"as opened at pixel ratio 2", 2, QPointF(0, 0), {{{128, 128}, red}, {{384, 128}, green}, {{128, 384}, blue}, {{384, 384}, yellow}}},
        // The image moved right by half the frame: the frame's left half is off the image, so
        // the image's left half is stretched over the whole output.
        {"half outside on the left", 1, QPointF(326, 0), {{{128, 128}, red}, {{384, 128}, red}, {{128, 384}, blue}, {{384, 384}, blue}}},
        {"half outside at the top", 1, QPointF(0, 326), {{{128, 128}, red}, {{384, 128}, green}, {{128, 384}, red}, {{384, 384}, green}}},
    };
    for (const Case &c : cases) {
        // Each case gets its own controller, so that no pan or pixel ratio carries over from the
        // case before.
        ImageCropEditorController controller(ImageCropExportConfig::userProfilePhoto());
        test::run(controller.loadImage(square));
        controller.syncViewport(circleFrame, c.pixelRatio);
        // At scale 1.63 a pan of 326 moves the image by 200 of its pixels. The frame then spans x
        // from -200 to 200 and is clipped to 0 to 200, where only red and blue lie.
        controller.panBy(c.pan.x(), c.pan.y());
        const QImage output = test::decodeCropTestOutput(test::run(controller.exportCrop(circleFrame)));
        ASSERT_EQ(output.size(), QSize(512, 512)) << c.name;
        for (const Sample &sample : c.samples)
            EXPECT_TRUE(test::cropTestColourNear(output.pixelColor(sample.at), sample.colour))
                << c.name << " at " << sample.at.x() << "," << sample.at.y();
    }

    test::run(photo.loadImage(square));
    photo.syncViewport(circleFrame, 1);
    // The image is 652 wide on screen, so a pan of 5000 leaves nothing of it under the frame. The
    // exporting flag has to clear on this path too.
    photo.panBy(-5000, 0);
    EXPECT_TRUE(cropControllerFailsToCrop(photo.exportCrop(circleFrame)));
    EXPECT_FALSE(photo.exporting());
}

TEST_F(ImageCropEditorControllerFlow, WithoutAnImageNothingIsCroppedAndAnUndecodableSourceFailsToLoad)
{
    // Exporting fails with the crop exception both before a load and after a failed one. A failed
    // load leaves no image, so the later sync has nothing to frame and the viewport stays unready.
    EXPECT_TRUE(cropControllerFailsToCrop(photo.exportCrop(circleFrame)));

    bool loadFailed = false;
    try {
        test::run(photo.loadImage(QByteArray("not an image")));
    } catch (const ImageCropEditorException &) {
        loadFailed = true;
    }
    EXPECT_TRUE(loadFailed);
    EXPECT_FALSE(photo.hasImage());
    photo.syncViewport(circleFrame, 1);
    EXPECT_FALSE(photo.viewportReady());
    EXPECT_TRUE(cropControllerFailsToCrop(photo.exportCrop(circleFrame)));
}

// The flag and the ignored second confirm keep one export at a time; the flag clears after a
// failure as after a success.
TEST_F(ImageCropEditorControllerFlow, OneExportRunsAtATime)
{
    test::run(photo.loadImage(square));
    photo.syncViewport(circleFrame, 1);
    QSignalSpy exported(&photo, &ImageCropEditorController::exported);
    QSignalSpy failed(&photo, &ImageCropEditorController::exportFailed);

    // confirmCrop() sets the flag before it returns and reports its outcome through signals, so
    // the second call right after it already finds an export running.
    photo.confirmCrop(circleFrame);
    EXPECT_TRUE(photo.exporting());
    photo.confirmCrop(circleFrame);
    ASSERT_TRUE(cropSpyReaches(exported, 1));
    EXPECT_FALSE(photo.exporting());
    // Gives a second result the chance to arrive before the count is checked; otherwise the count
    // of 1 could be read too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(exported.count(), 1);
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(test::decodeCropTestOutput(exported.at(0).at(0).toByteArray()).size(), QSize(512, 512));

    // The image is 652 high on screen, so this moves it wholly below the frame.
    photo.panBy(0, 9000);
    photo.confirmCrop(circleFrame);
    ASSERT_TRUE(cropSpyReaches(failed, 1));
    EXPECT_TRUE(failed.at(0).at(0).toBool()) << "a frame off the image is a crop failure";
    EXPECT_FALSE(photo.exporting());
}

// A decode that ends after a newer load, or after the page let go of the image, is dropped.
TEST_F(ImageCropEditorControllerFlow, OnlyTheLatestLoadIsShown)
{
    QSignalSpy finished(&photo, &ImageCropEditorController::loadingFinished);
    // Both loads are started without waiting in between. A dropped load also emits
    // loadingFinished, so two signals mean that both decodes have ended and the size seen is
    // final.
    photo.startLoading(test::encodeCropTestImage(test::cropTestQuadrants(900, 300), "png"));
    photo.startLoading(test::encodeCropTestImage(test::cropTestQuadrants(30, 20), "png"));
    ASSERT_TRUE(cropSpyReaches(finished, 2));
    EXPECT_EQ(photo.imagePixelSize(), QSize(30, 20));

    photo.startLoading(square);
    photo.dispose();
    // The third signal shows that the decode has ended, so a missing image means it was dropped
    // and not that it is still on its way.
    ASSERT_TRUE(cropSpyReaches(finished, 3));
    EXPECT_FALSE(photo.hasImage());
}

} // namespace
} // namespace quorvalin
