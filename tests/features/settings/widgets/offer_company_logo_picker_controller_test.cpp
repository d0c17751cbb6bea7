#include "features/settings/widgets/offer_company_logo_picker_controller.h"

#include "common/image_crop/image_crop_editor_labels.h"
#include "common/image_crop/image_crop_test_images.h"
#include "support/crop_picker_host_test.h"

#include <QFile>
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

class OfferCompanyLogoPickerControllerTest : public CropPickerHostTest {
protected:
    OfferCompanyLogoPickerControllerTest() : CropPickerHostTest(300, 140) {}

    OfferCompanyLogoPickerController controller;
};

} // namespace

TEST_F(OfferCompanyLogoPickerControllerTest, AChosenFileIsCroppedToTheLogoJpegAndStaysBusyUntilTaken)
{
    QSignalSpy cropped(&controller, &OfferCompanyLogoPickerController::logoCropped);
    const QUrl file = writeFile(QStringLiteral("logo.png"), encodeCropTestImage(cropTestQuadrants(1200, 500), "png"));
    controller.cropChosenFile(file, picker, true);
    EXPECT_TRUE(controller.busy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return editorReady(); }, 10000));
    EXPECT_TRUE(page()->property("isDark").toBool());
    EXPECT_EQ(page()->property("labels").value<ImageCropEditorLabels>(), ImageCropEditorLabels::companyLogo());
    controller.cropChosenFile(file, picker, true);
    QMetaObject::invokeMethod(page(), "confirmCrop");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cropped.isEmpty(); }, 10000));
    ASSERT_EQ(cropped.size(), 1) << "a second choice while busy starts nothing";
    const QByteArray bytes = cropped.first().first().toByteArray();
    EXPECT_TRUE(bytes.startsWith("\xFF\xD8"));
    EXPECT_EQ(decodeCropTestOutput(bytes).size(), QSize(480, 216));

    // The owner still encodes the logo: a second pick must wait for it.
    QTest::qWait(50);
    EXPECT_TRUE(controller.busy());
    controller.finishChoice();
    EXPECT_FALSE(controller.busy());
}

TEST_F(OfferCompanyLogoPickerControllerTest, LeavingTheEditorHandsOnNothingAndEndsTheBusyState)
{
    QSignalSpy cropped(&controller, &OfferCompanyLogoPickerController::logoCropped);
    controller.cropChosenFile(writeFile(QStringLiteral("logo.jpg"), encodeCropTestImage(cropTestQuadrants(480, 216), "jpeg")),
                              picker, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editorReady(); }, 10000));
    QMetaObject::invokeMethod(page(), "leave");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.busy(); }, 10000));
    EXPECT_TRUE(cropped.isEmpty());
}

TEST_F(OfferCompanyLogoPickerControllerTest, AFileThatCannotBeReadGivesTheUploadAlertAndOpensNothing)
{
    QSignalSpy cropped(&controller, &OfferCompanyLogoPickerController::logoCropped);
    controller.cropChosenFile(QUrl::fromLocalFile(folder.filePath(QStringLiteral("missing.png"))), picker, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.busy(); }, 10000));
    EXPECT_FALSE(onEditor());
    EXPECT_TRUE(cropped.isEmpty());
    expectAlertThatGoes(QStringLiteral("offer_company_profile_logo_upload_error"));
}
