#include "features/calculator/share_preview/configurator_share_image_service.h"

#include "common/constants/app_surface_colors.h"
#include "common/constants/mosaro_color_tokens.h"
#include "features/calculator/share_preview/configurator_share_controller.h"
#include "features/calculator/share_preview/configurator_share_pricing_overlay.h"
#include "platform/errors/state_error.h"
#include "share_test_fixture.h"
#include "support/timed_task.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Stand-in cards: 600 logical px tall (1800 rendered, not scaled), a card whose colour follows the
// share scope's dark flag, a price marker that follows the configurator's discount, and an
// isometric view stand-in whose colour shows whether its picture is current.
const QByteArray kStandInShareContent = R"(
import QtQuick
import Quorvalin
ConfiguratorShareCaptureContent {
    Item {
        width: parent ? parent.width : 360
        implicitHeight: 600
        Rectangle {
            x: 8; y: 120; width: parent.width - 16; height: 200
            color: ConfiguratorShareThemeScope.isDark ? "#202020" : "#f0e6d2"
            Rectangle {
                x: 20; y: 20; width: 80; height: 80
                color: TankConfigController.discountPercent > 0 ? "#c81e1e" : "#1e8c1e"
            }
        }
        Item {
            objectName: "standInIsometricView"
            property bool imageCurrent: false
            x: 8; y: 330; width: parent.width - 16; height: 100
            Rectangle { anchors.fill: parent; color: parent.imageCurrent ? "#1e3cc8" : "#808080" }
        }
    }
}
)";

// Logical point of the stand-in content to the framed picture's pixel (no scaling, x 448).
QPoint framedPixel(double x, double y)
{
    // Content is drawn at ratio 3 and 1080 pixels wide on a canvas of 1976, which leaves (1976 -
    // 1080) / 2 = 448 on the left. Logical (180, 60) becomes pixel (988, 180).
    return QPoint(448 + int(x * 3), int(y * 3));
}

// A failed read yields a null image, which the size checks in the tests then catch.
QImage decodeCapturedJpeg(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    return reader.read();
}

void expectShareColor(const QImage &image, QPoint at, QColor expected)
{
    const QColor actual = image.pixelColor(at);
    EXPECT_NEAR(actual.red(), expected.red(), 8) << at.x() << "," << at.y();
    EXPECT_NEAR(actual.green(), expected.green(), 8) << at.x() << "," << at.y();
    EXPECT_NEAR(actual.blue(), expected.blue(), 8) << at.x() << "," << at.y();
}

class ConfiguratorShareImageServiceTest : public ShareFixture {
protected:
    ConfiguratorShareImageService::Options standInOptions() const
    {
        ConfiguratorShareImageService::Options options;
        // Replaces the real card stack; the remaining options keep their defaults.
        options.contentSource = kStandInShareContent;
        return options;
    }

    QQuickItem *isometricView() const
    {
        // The off-screen window is not the test's: find the stand-in through every window's items.
        for (QWindow *candidate : QGuiApplication::allWindows()) {
            if (auto *quick = qobject_cast<QQuickWindow *>(candidate)) {
                if (auto *found = quick->contentItem()->findChild<QQuickItem *>(QStringLiteral("standInIsometricView")))
                    return found;
            }
        }
        // Null means the content is not loaded or its window is gone, so callers also use this as
        // a sign of readiness.
        return nullptr;
    }

    QImage captured(ConfiguratorShareImageService &service)
    {
        TimedTask<QByteArray> capturing(service.captureJpeg(button, 360));
        // The stand-in's picture turns current a while after the settle.
        EXPECT_TRUE(driveUntil([&] { return isometricView() != nullptr || capturing.finished(); }));
        const qint64 started = clock->nowMicrosecondsSinceEpoch();
        // The finished() alternative ends the drive early if the capture does not wait, and the
        // check below then reports it.
        EXPECT_TRUE(driveUntil([&] { return (clock->nowMicrosecondsSinceEpoch() - started) / 1000 >= 600 || capturing.finished(); }));
        EXPECT_FALSE(capturing.finished()) << "the capture waits for the isometric view";
        // The view can be missing here if the capture has already ended, so it is looked up again
        // and tested.
        if (QQuickItem *view = isometricView())
            view->setProperty("imageCurrent", true);
        EXPECT_TRUE(driveUntil([&] { return capturing.finished(); }));
        // Rethrowing shows the real error in the test report and keeps the code below from reading
        // a value that does not exist.
        if (capturing.outcome->failure)
            std::rethrow_exception(capturing.outcome->failure);
        // A look at the picture: QUORVALIN_KEEP_SHARE_JPEG names where to keep a copy.
        if (const QString keep = qEnvironmentVariable("QUORVALIN_KEEP_SHARE_JPEG"); !keep.isEmpty()) {
            QFile out(keep);
            if (out.open(QIODevice::WriteOnly))
                out.write(*capturing.outcome->value);
        }
        return decodeCapturedJpeg(*capturing.outcome->value);
    }
};

} // namespace

TEST_F(ConfiguratorShareImageServiceTest, AShareMadeInDarkModeComesOutLightOnTheFramedCanvas)
{
    // As the settings page sets it.
    AppSettings::instance().setProperty("themeMode", QVariant::fromValue(AppSettings::ThemeMode::Dark));
    // If the app were not dark, a light picture would prove nothing.
    ASSERT_TRUE(AppSettings::instance().isDark());
    ConfiguratorShareImageService service(standInOptions());
    const QImage image = captured(service);
    ASSERT_EQ(image.size(), QSize(1976, 3513));

    const QColor scaffold = AppSurfaceColors::scaffold(false);
    // The light and dark backgrounds must differ, or the checks below would pass in either theme.
    ASSERT_NE(scaffold, AppSurfaceColors::scaffold(true));
    // The probes take the left margin, the space above the card, the end of the content at row
    // 1770 of 1800, and the canvas below it.
    expectShareColor(image, {100, 100}, scaffold);
    expectShareColor(image, framedPixel(180, 60), scaffold);
    expectShareColor(image, framedPixel(180, 590), scaffold);
    expectShareColor(image, {988, 3400}, scaffold);
    // Logical (250, 200) lies inside the card, which spans y 120 to 320, and right of the price
    // marker, which ends at x 108.
    expectShareColor(image, framedPixel(250, 200), QColor("#f0e6d2"));
    // Drawn at ratio 3, not scaled: the card's edge falls on the third pixel of its logical one.
    expectShareColor(image, framedPixel(8, 200) + QPoint(1, 0), QColor("#f0e6d2"));
    // The card starts at logical x 8, which is pixel 448 + 24 = 472. Pixel 473 must have the card
    // colour and pixel 470 the background; a rescaled picture would blur or shift that edge.
    expectShareColor(image, framedPixel(7, 200) + QPoint(1, 0), scaffold);
    // Blue appears only when imageCurrent was true at the time of drawing, so the picture was
    // taken after the wait and not before it.
    expectShareColor(image, framedPixel(180, 380), QColor("#1e3cc8"));
}

TEST_F(ConfiguratorShareImageServiceTest, ThePriceShownIsTheOverlaysWhileTheConfiguratorKeepsItsOwn)
{
    auto service = std::make_shared<ConfiguratorShareImageService>(standInOptions());
    ConfiguratorShareController controller(ConfiguratorShareController::Dependencies{service, files.get(), configurator}, nullptr);
    // With 0 in the configurator the marker would be green, so a red marker can come only from the
    // typed overlay's 10.
    configurator->setDiscountPercent(0);
    ConfiguratorSharePricingOverlay typed = ConfiguratorSharePricingOverlay::captureFromController(*configurator);
    typed.discountPercent = 10;

    TimedTask<void> sharing(controller.shareMobilePortraitPreview(button, typed));
    ASSERT_TRUE(driveUntil([&] { return isometricView() != nullptr; }));
    // The default wait limit is in force here, so the view is marked current for the capture to go
    // on.
    isometricView()->setProperty("imageCurrent", true);
    ASSERT_TRUE(driveUntil([&] { return sharing.finished(); }));
    ASSERT_FALSE(sharing.outcome->failure);
    EXPECT_EQ(configurator->discountPercent(), 0);
    ASSERT_EQ(sheet->requests.size(), 1);

    QFile file(sheet->requests.first().filePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QImage image = decodeCapturedJpeg(file.readAll());
    ASSERT_EQ(image.size(), QSize(1976, 3513));
    // Logical (60, 180) is inside the price marker, which covers x 28 to 108 and y 140 to 220.
    expectShareColor(image, framedPixel(60, 180), QColor("#c81e1e"));
}

TEST_F(ConfiguratorShareImageServiceTest, AViewThatNeverFinishesDelaysTheShareOnlyUpToTheLimit)
{
    ConfiguratorShareImageService::Options options = standInOptions();
    // The view is left unfinished on purpose, so this limit is what ends the wait.
    options.imageWaitLimit = std::chrono::milliseconds(1000);
    ConfiguratorShareImageService service(options);
    const qint64 started = clock->nowMicrosecondsSinceEpoch();
    TimedTask<QByteArray> capturing(service.captureJpeg(button, 360));
    // Time stops a little after settle and limit: the capture must end without more of it.
    ASSERT_TRUE(driveUntil([&] { return capturing.finished() || elapsedMs() >= 1000 + 120 + 40; }));
    const qint64 stoppedAt = elapsedMs();
    // Here the event loop runs without driving the fixture's clock, leaving time for rendering and
    // encoding. The clock reading must be the same afterwards, so nothing in the capture waited
    // for more of it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return capturing.finished(); }, 30000));
    ASSERT_FALSE(capturing.outcome->failure);
    // The capture may not end before the 1000 ms limit and the 120 ms settle have both passed.
    EXPECT_GE(capturing.finishedAfterMs(started), 1000 + 120);
    EXPECT_EQ(elapsedMs(), stoppedAt);
    expectShareColor(decodeCapturedJpeg(*capturing.outcome->value), framedPixel(180, 380), QColor("#808080"));
}

TEST_F(ConfiguratorShareImageServiceTest, ContentThatCannotBeRenderedFailsWithTheBoundaryError)
{
    // The first source does not parse, the second has a root that is no visual item, and the third
    // is a valid root without any content. All three must end in the same error.
    const QList<QByteArray> sources = {
        "import QtQuick\nItem { this is not qml",
        "import QtQuick\nQtObject {}",
        "import QtQuick\nimport Quorvalin\nConfiguratorShareCaptureContent {}",
    };
    for (const QByteArray &source : sources) {
        ConfiguratorShareImageService::Options options;
        options.contentSource = source;
        ConfiguratorShareImageService service(options);
        // Declared after the service, so the task is destroyed first and does not outlive what it
        // runs on.
        TimedTask<QByteArray> capturing(service.captureJpeg(button, 360));
        ASSERT_TRUE(driveUntil([&] { return capturing.finished(); }));
        ASSERT_TRUE(capturing.outcome->failure) << source.toStdString();
        try {
            std::rethrow_exception(capturing.outcome->failure);
        } catch (const StateError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Share preview render boundary was not available.")) << source.toStdString();
        }
    }
    ConfiguratorShareImageService service(standInOptions());
    // Without an item there is no page to capture for; the task must still finish, with a failure.
    TimedTask<QByteArray> noContext(service.captureJpeg(nullptr, 360));
    ASSERT_TRUE(driveUntil([&] { return noContext.finished(); }));
    EXPECT_TRUE(noContext.outcome->failure);
}

TEST_F(ConfiguratorShareImageServiceTest, TheRealCardStackSharedInDarkModeIsLight)
{
    AppSettings::instance().setProperty("themeMode", QVariant::fromValue(AppSettings::ThemeMode::Dark));
    ASSERT_TRUE(AppSettings::instance().isDark());
    // Default options load the real card stack, so this test does not mark a view current itself.
    ConfiguratorShareImageService service;
    TimedTask<QByteArray> capturing(service.captureJpeg(button, 360));
    ASSERT_TRUE(driveUntil([&] { return capturing.finished(); }));
    if (capturing.outcome->failure)
        std::rethrow_exception(capturing.outcome->failure);
    if (const QString keep = qEnvironmentVariable("QUORVALIN_KEEP_SHARE_JPEG"); !keep.isEmpty()) {
        QFile out(keep);
        if (out.open(QIODevice::WriteOnly))
            out.write(*capturing.outcome->value);
    }
    const QImage image = decodeCapturedJpeg(*capturing.outcome->value);
    // The canvas size is fixed and does not follow the height of the content.
    ASSERT_EQ(image.size(), QSize(1976, 3513));
    const QColor scaffold = AppSurfaceColors::scaffold(false);
    // Above the stack, beside it and below the content.
    expectShareColor(image, framedPixel(180, 60), scaffold);
    // Logical x 3 is in the narrow strip between the content's edge and the cards.
    expectShareColor(image, framedPixel(3, 400), scaffold);
    expectShareColor(image, {988, 3505}, scaffold);
    // Inside the first card, below its title line and left of the drawing: the light card colour.
    expectShareColor(image, framedPixel(14, 120 + 40), MosaroColorTokens::light().card());
}
