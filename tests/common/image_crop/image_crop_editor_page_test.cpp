/*
 * Drives the crop editor page in a real QML window with a StackView, from opening it to the value
 * its caller receives. The fixture starts a coroutine that awaits the page and stores the outcome,
 * while the tests act on the page through its properties and methods. Leaving, confirming and
 * destroying the window each complete the wait; a failed crop does not, and the page stays open.
 * State is polled with time limits because decoding and page changes need the event loop.
 */
#include "common/image_crop/image_crop_editor_controller.h"
#include "common/image_crop/image_crop_editor_page.h"
#include "common/image_crop/image_crop_test_images.h"
#include "core/services/navigation_service.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/label_translation.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace quorvalin {
namespace {

// The nested optional tells two states apart: the outer one is empty while the editor is open, the
// inner one when it closed without a picture. The source, configuration and labels are taken by
// value because the coroutine outlives the call that starts it, and result must stay valid until
// it ends.
QCoro::Task<void> openCropEditorInto(QQuickItem *context, QByteArray source, ImageCropExportConfig config, ImageCropEditorLabels labels,
                                     std::optional<std::optional<QByteArray>> *result)
{
    auto opening = ImageCropEditorPage::open(context, config, source, false, labels);
    const std::optional<QByteArray> bytes = co_await opening;
    result->emplace(bytes);
}

class ImageCropEditorPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Added before the component is compiled, so that QML modules stored in the resources
        // under this path can be imported.
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        // The QML is compiled from this string; the URL gives it a base for relative paths.
        component.setData("import QtQuick\nimport QtQuick.Controls\n"
                          "Window { width: 800; height: 700; visible: true\n"
                          "    StackView { objectName: \"stack\"; anchors.fill: parent\n"
                          "        initialItem: Item { objectName: \"home\" } } }",
                          QUrl(QStringLiteral("file:///views/CropHost.qml")));
        window.reset(component.create());
        ASSERT_TRUE(window) << component.errorString().toStdString();
        stack = window->findChild<QQuickItem *>(QStringLiteral("stack"));
        home = window->findChild<QQuickItem *>(QStringLiteral("home"));
        ASSERT_TRUE(stack && home);
    }

    // Opens the editor from the first page and waits until the image is framed.
    void openEditor(const QByteArray &source, ImageCropExportConfig config = ImageCropExportConfig::userProfilePhoto(),
                    ImageCropEditorLabels labels = ImageCropEditorLabels::userProfilePhoto())
    {
        // The task is kept in the fixture, so the suspended coroutine still has an owner after
        // this helper returns.
        task.emplace(openCropEditorInto(home, source, config, labels, &result));
        ASSERT_TRUE(QTest::qWaitFor([&] { return page() != nullptr && !page()->property("loading").toBool(); }, 10000));
        // The cast gives null if the property is missing or holds another type, which the
        // assertion below reports.
        controller = qobject_cast<ImageCropEditorController *>(page()->property("controller").value<QObject *>());
        ASSERT_TRUE(controller);
    }

    // The stack belongs to the window, so page() must not be called once the window has been
    // reset.
    QObject *page() const { return stack->property("currentItem").value<QObject *>(); }
    bool onEditor() const { return page() && page()->objectName() == QLatin1String("imageCropEditorPage"); }

    // Declared before the window and so destroyed after it, because QML objects must not outlive
    // their engine.
    QQmlEngine engine;
    std::unique_ptr<QObject> window;
    QQuickItem *stack = nullptr;
    QQuickItem *home = nullptr;
    ImageCropEditorController *controller = nullptr;
    std::optional<QCoro::Task<void>> task;
    std::optional<std::optional<QByteArray>> result;
};

TEST_F(ImageCropEditorPageTest, LeavingWithTheBackActionCompletesWithNothing)
{
    openEditor(test::encodeCropTestImage(test::cropTestQuadrants(300, 200), "png"));
    ASSERT_TRUE(onEditor());
    // Opening the page must not complete the wait by itself; the outer optional fills only when
    // the editor is done.
    EXPECT_FALSE(result.has_value());
    // Called by name because the page is known here only as a QObject.
    QMetaObject::invokeMethod(page(), "leave");
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    EXPECT_FALSE(result->has_value());
    EXPECT_TRUE(QTest::qWaitFor([&] { return page() == home; }, 5000));
}

TEST_F(ImageCropEditorPageTest, ConfirmingCompletesWithTheJpegAndClosesTheEditor)
{
    openEditor(test::encodeCropTestImage(test::cropTestQuadrants(1200, 900), "jpeg"), ImageCropExportConfig::companyLogo(),
               ImageCropEditorLabels::companyLogo());
    // openEditor() waits only for loading to end. Cropping also needs the viewport, which is set
    // up from the frame in a separate step.
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->viewportReady(); }, 5000));
    QMetaObject::invokeMethod(page(), "confirmCrop");
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
    ASSERT_TRUE(result->has_value());
    EXPECT_EQ(test::decodeCropTestOutput(**result).size(), QSize(480, 216));
    EXPECT_TRUE(QTest::qWaitFor([&] { return page() == home; }, 5000));
}

// Nothing can be cropped: the crop-error message, and the editor stays open for another try.
TEST_F(ImageCropEditorPageTest, AFrameOffTheImageShowsTheCropErrorAndTheEditorStays)
{
    openEditor(test::encodeCropTestImage(test::cropTestQuadrants(300, 300), "png"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->viewportReady(); }, 5000));
    controller->panBy(100000, 0);
    QMetaObject::invokeMethod(page(), "confirmCrop");
    // Both conditions are needed: the flag shows that the attempt is over, and the view must exist
    // before its message is read below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->exporting() && AppSnackBar::instance().currentView(); }, 10000));
    const QString shown = AppSnackBar::instance().currentView()->property("message").toString();
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown, LabelTranslation::translate(QStringLiteral("profile_photo_crop_error")));
    EXPECT_TRUE(onEditor());
    EXPECT_FALSE(result.has_value());

    // Another try after moving the image back succeeds.
    controller->panBy(-100000, 0);
    // The opposite pan puts the image back under the frame. This confirm can run because the
    // failed one has cleared the exporting flag.
    QMetaObject::invokeMethod(page(), "confirmCrop");
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
    EXPECT_TRUE(result->has_value());
}

// The page going away by other means (its navigator emptied at sign-out) also completes.
TEST_F(ImageCropEditorPageTest, ThePageGoingAwayCompletesWithNothing)
{
    openEditor(test::encodeCropTestImage(test::cropTestQuadrants(100, 100), "png"));
    // Destroys the whole QML tree without leave() being called. The coroutine must still resume,
    // or the caller would wait forever.
    window.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    EXPECT_FALSE(result->has_value());
}

} // namespace
} // namespace quorvalin
