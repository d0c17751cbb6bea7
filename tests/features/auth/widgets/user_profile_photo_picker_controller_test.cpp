#include "features/auth/widgets/user_profile_photo_picker_controller.h"

#include "common/image_crop/image_crop_test_images.h"
#include "support/crop_picker_host_test.h"

#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

class UserProfilePhotoPickerControllerTest : public CropPickerHostTest {
protected:
    UserProfilePhotoPickerControllerTest() : CropPickerHostTest(96, 96) {}

    UserProfilePhotoPickerController controller;
};

} // namespace

TEST_F(UserProfilePhotoPickerControllerTest, AChosenFileIsCroppedToThe512JpegAndHandedOn)
{
    QSignalSpy cropped(&controller, &UserProfilePhotoPickerController::photoCropped);
    const QUrl file = writeFile(QStringLiteral("photo.png"), encodeCropTestImage(cropTestQuadrants(900, 600), "png"));
    controller.cropChosenFile(file, picker, false);
    EXPECT_TRUE(controller.busy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return editorReady(); }, 10000));
    EXPECT_TRUE(controller.busy()) << "busy until the cropping ends";
    controller.cropChosenFile(file, picker, false);
    QMetaObject::invokeMethod(page(), "confirmCrop");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cropped.isEmpty(); }, 10000));
    ASSERT_EQ(cropped.size(), 1) << "a second choice while busy starts nothing";
    const QByteArray bytes = cropped.first().first().toByteArray();
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8"));
    QByteArray format;
    EXPECT_EQ(decodeCropTestOutput(bytes, &format).size(), QSize(512, 512));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !controller.busy(); }, 5000));
}

TEST_F(UserProfilePhotoPickerControllerTest, LeavingTheEditorHandsOnNothing)
{
    QSignalSpy cropped(&controller, &UserProfilePhotoPickerController::photoCropped);
    controller.cropChosenFile(writeFile(QStringLiteral("photo.jpg"), encodeCropTestImage(cropTestQuadrants(400, 400), "jpeg")), picker,
                              true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editorReady(); }, 10000));
    EXPECT_TRUE(page()->property("isDark").toBool());
    QMetaObject::invokeMethod(page(), "leave");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.busy(); }, 10000));
    EXPECT_TRUE(cropped.isEmpty());
}

TEST_F(UserProfilePhotoPickerControllerTest, APickerGoneDuringCroppingGetsNothing)
{
    QSignalSpy cropped(&controller, &UserProfilePhotoPickerController::photoCropped);
    controller.cropChosenFile(writeFile(QStringLiteral("photo.png"), encodeCropTestImage(cropTestQuadrants(300, 300), "png")), picker,
                              false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editorReady(); }, 10000));
    delete picker;
    picker = nullptr;
    QMetaObject::invokeMethod(page(), "confirmCrop");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.busy(); }, 10000));
    EXPECT_TRUE(cropped.isEmpty());
}

TEST_F(UserProfilePhotoPickerControllerTest, AFileThatCannotBeReadSaysSoAndOpensNothing)
{
    QSignalSpy cropped(&controller, &UserProfilePhotoPickerController::photoCropped);
    controller.cropChosenFile(QUrl::fromLocalFile(folder.filePath(QStringLiteral("missing.png"))), picker, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.busy(); }, 10000));
    EXPECT_FALSE(onEditor());
    EXPECT_TRUE(cropped.isEmpty());
    expectAlertThatGoes(QStringLiteral("profile_photo_upload_error"));
}

TEST_F(UserProfilePhotoPickerControllerTest, OnlyLocalFilesWithinTheSizeLimitAreRead)
{
    const QByteArray small("photo bytes");
    EXPECT_EQ(UserProfilePhotoPickerController::readPhotoFile(writeFile(QStringLiteral("a.jpg"), small)), small);
    EXPECT_FALSE(UserProfilePhotoPickerController::readPhotoFile(writeFile(QStringLiteral("empty.jpg"), {})));
    EXPECT_FALSE(UserProfilePhotoPickerController::readPhotoFile(QUrl::fromLocalFile(folder.filePath(QStringLiteral("none.jpg")))));
    EXPECT_FALSE(UserProfilePhotoPickerController::readPhotoFile(QUrl(QStringLiteral("https://example.com/a.jpg"))));
    EXPECT_FALSE(UserProfilePhotoPickerController::readPhotoFile(QUrl::fromLocalFile(folder.path())));

    QFile huge(folder.filePath(QStringLiteral("huge.jpg")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(UserProfilePhotoPickerController::kMaxFileBytes + 1)); // sparse
    huge.close();
    EXPECT_FALSE(UserProfilePhotoPickerController::readPhotoFile(QUrl::fromLocalFile(huge.fileName())));
}

TEST(UserProfilePhotoPickerControllerFilter, TheFileDialogOffersTheCommonPhotoFormats)
{
    const QStringList filters = UserProfilePhotoPickerController::imageNameFilters();
    ASSERT_EQ(filters.size(), 1);
    for (const char *pattern : {"*.jpg", "*.jpeg", "*.png"})
        EXPECT_TRUE(filters.first().split(QLatin1Char(' ')).contains(QLatin1String(pattern))) << pattern;
}

namespace {

// The picker element in a small host form that keeps the cropped photo as its pending change.
class UserProfilePhotoPickerHostTest : public VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport Quorvalin\n"
                          "Window { width: 800; height: 700; visible: true\n"
                          "    StackView { objectName: \"stack\"; anchors.fill: parent\n"
                          "        initialItem: Item { id: form; objectName: \"form\"\n"
                          "            property var pending: null\n"
                          "            property int changes: 0\n"
                          "            UserProfilePhotoPicker { objectName: \"picker\"; editable: true; displayName: \"Ada Lovelace\"\n"
                          "                photoBase64: \"QQ==\"; pendingBytes: form.pending\n"
                          "                photoChangedAction: function (bytes) { form.pending = bytes; form.changes += 1 } } } } }",
                          QUrl(QStringLiteral("file:///views/PickerForm.qml")));
        window.reset(component.create());
        ASSERT_TRUE(window) << component.errorString().toStdString();
        stack = window->findChild<QQuickItem *>(QStringLiteral("stack"));
        form = window->findChild<QQuickItem *>(QStringLiteral("form"));
        picker = window->findChild<QQuickItem *>(QStringLiteral("picker"));
        ASSERT_TRUE(stack && form && picker);
    }

    QObject *page() const { return stack->property("currentItem").value<QObject *>(); }

    QTemporaryDir folder;
    QQmlEngine engine;
    std::unique_ptr<QObject> window;
    QQuickItem *stack = nullptr;
    QQuickItem *form = nullptr;
    QQuickItem *picker = nullptr;
};

} // namespace

TEST_F(UserProfilePhotoPickerHostTest, TheCroppedPhotoBecomesTheHostsPendingChangeAndShows)
{
    QFile file(folder.filePath(QStringLiteral("photo.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(encodeCropTestImage(cropTestQuadrants(600, 400), "png"));
    file.close();
    QMetaObject::invokeMethod(picker, "_handleChosenFile", Q_ARG(QVariant, QUrl::fromLocalFile(file.fileName())));
    EXPECT_TRUE(picker->property("busy").toBool());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page() && page()->objectName() == QLatin1String("imageCropEditorPage") &&
                                             !page()->property("loading").toBool(); }, 10000));
    QMetaObject::invokeMethod(page(), "confirmCrop");
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->property("changes").toInt() == 1; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !picker->property("busy").toBool() && page() == form; }, 10000));

    const QByteArray pending = form->property("pending").toByteArray();
    QByteArray format;
    EXPECT_EQ(decodeCropTestOutput(pending, &format).size(), QSize(512, 512));
    EXPECT_EQ(format, "jpeg");
    // The pending photo wins over the stored text, which does not decode anyway.
    QObject *avatar = picker->property("avatar").value<QObject *>();
    ASSERT_TRUE(avatar);
    EXPECT_TRUE(QTest::qWaitFor([&] { return avatar->property("hasImage").toBool(); }, 10000));
}
