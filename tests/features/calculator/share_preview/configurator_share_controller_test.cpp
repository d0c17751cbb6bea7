/*
 * Follows a share from the tap to the share sheet and checks that the configurator's own prices
 * come back afterwards. The controller lays the price page's overlay on the configurator, awaits
 * the image service, writes the bytes to a file and hands that file to the sheet. A gated service
 * holds the capture open, so a test can look at the prices, hide the page or tap again in the
 * middle of it. Tests therefore start a share, drive until the gate is waiting, release it, and
 * then drive until the share has ended.
 */
#include "features/calculator/share_preview/configurator_share_controller.h"

#include "core/utils/app_snack_bar.h"
#include "core/utils/label_translation.h"
#include "features/calculator/share_preview/configurator_share_image_service.h"
#include "features/calculator/share_preview/configurator_share_pricing_overlay.h"
#include "platform/errors/state_error.h"
#include "share_test_fixture.h"
#include "support/timed_task.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QPromise>
#include <QRegularExpression>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// A capture that waits until the test lets it end, with bytes or (empty) a failure; it notes the
// discount the configurator shows while it runs.
class GatedShareImageService final : public ConfiguratorShareImageService {
public:
    explicit GatedShareImageService(TankConfiguratorController *configurator) : m_configurator(configurator) {}

    // Suspends on a fresh promise until release() finishes it. The call count, width and discount
    // are recorded before the suspension, so a test can read them while the capture is still open.
    QCoro::Task<QByteArray> captureJpeg(QQuickItem *, double logicalWidth) override
    {
        ++calls;
        widths.append(logicalWidth);
        discountsSeen.append(m_configurator->discountPercent());
        // Each call gets its own promise, because a finished one cannot be used again and some
        // tests share more than once with the same service.
        gate = std::make_unique<QPromise<QByteArray>>();
        gate->start();
        QFuture<QByteArray> waiting = gate->future();
        const QByteArray bytes = co_await waiting;
        // Empty bytes stand for a failed capture: release({}) becomes a thrown StateError inside
        // the awaiting controller.
        if (bytes.isEmpty())
            throw StateError(QStringLiteral("Share preview PNG decoding failed."));
        co_return bytes;
    }

    // False before the first capture and again after release(), so it marks exactly the span in
    // which a capture is held open.
    bool waiting() const { return gate && !gate->future().isFinished(); }
    void release(const QByteArray &bytes)
    {
        // The result has to be added before finish(), since a finished QPromise accepts no more
        // results. There must have been a capture first, or the gate is still null.
        gate->addResult(bytes);
        gate->finish();
    }

    int calls = 0;
    QList<double> widths;
    QList<double> discountsSeen;
    std::unique_ptr<QPromise<QByteArray>> gate;

private:
    // Borrowed from the fixture, not owned.
    TankConfiguratorController *m_configurator;
};

// The prices typed on the page. The discount, margin, manual price and payment adjustment all
// differ from those in configuratorOwnOverlay(), so comparing overlays tells which set is in
// force.
ConfiguratorSharePricingOverlay sharedPageOverlay()
{
    ConfiguratorSharePricingOverlay overlay;
    overlay.discountPercent = 7.5;
    overlay.discountAmountInclVat = 1200;
    overlay.additionalMarginPercent = 3;
    overlay.additionalAmountInclVat = 450;
    overlay.manualPriceInclVat = 0;
    overlay.isShippingExcluded = true;
    overlay.isAssemblyExcluded = true;
    overlay.paymentTypeAdjustmentPercent = -2;
    return overlay;
}

// The prices the configurator starts with and must return to. Fields not assigned here keep the
// overlay's defaults.
ConfiguratorSharePricingOverlay configuratorOwnOverlay()
{
    ConfiguratorSharePricingOverlay overlay;
    overlay.discountPercent = 2;
    overlay.additionalMarginPercent = 1;
    overlay.manualPriceInclVat = 99000;
    overlay.paymentTypeAdjustmentPercent = 4;
    return overlay;
}

class ConfiguratorShareControllerTest : public ShareFixture {
protected:
    void SetUp() override
    {
        // The base comes first because it provides the configurator and the files object that the
        // lines below pass on.
        ShareFixture::SetUp();
        // Applied before any share, so that a restore has something recognisable to go back to.
        configuratorOwnOverlay().applyToController(*configurator);
        service = std::make_shared<GatedShareImageService>(configurator);
        controller = std::make_unique<ConfiguratorShareController>(
            ConfiguratorShareController::Dependencies{service, files.get(), configurator}, nullptr);
    }
    void TearDown() override
    {
        // The controller holds plain pointers to fixture objects, so it goes before the base tears
        // those down.
        controller.reset();
        ShareFixture::TearDown();
    }

    // The overlay as QML hands it over; an invalid value is QML's null.
    QJSValue js(const QVariant &value) const
    {
        return value.isValid() ? engine->toScriptValue(value) : QJSValue(QJSValue::NullValue);
    }

    // Reads the configurator's live inputs back as an overlay, which lets one equality check cover
    // all of them.
    ConfiguratorSharePricingOverlay current() const { return ConfiguratorSharePricingOverlay::captureFromController(*configurator); }
    QString snackText() const
    {
        // Without a current snack bar the text is empty, so an empty string serves as the sign
        // that nothing was shown.
        QObject *view = AppSnackBar::instance().currentView();
        return view ? view->property("message").toString() : QString();
    }

    std::shared_ptr<GatedShareImageService> service;
    std::unique_ptr<ConfiguratorShareController> controller;
};

} // namespace

TEST_F(ConfiguratorShareControllerTest, SharesThePagePricesAsAJpegFileAndRestoresTheConfigurators)
{
    TimedTask<void> sharing(controller->shareMobilePortraitPreview(button, sharedPageOverlay()));
    // Once the gate is waiting, the overlay has been applied and the controller is suspended in
    // the capture; this is the moment to look at the temporary prices.
    ASSERT_TRUE(driveUntil([&] { return service->waiting(); }));
    EXPECT_EQ(current(), sharedPageOverlay()) << "the cards compute the price page's prices";
    EXPECT_EQ(service->widths, QList<double>{360});

    const QByteArray jpeg("\xFF\xD8 share bytes \xFF\xD9");
    // The clock counts microseconds and the file name carries milliseconds, hence the division.
    // This reading is the lower bound for the number in the name, and a second reading after the
    // share is the upper bound.
    const qint64 sharedAtMs = clock->nowMicrosecondsSinceEpoch() / 1000;
    service->release(jpeg);
    ASSERT_TRUE(driveUntil([&] { return sharing.finished(); }));
    // The outcome exists once the task has finished, so the wait above must succeed before it is
    // read.
    ASSERT_FALSE(sharing.outcome->failure);

    EXPECT_EQ(current(), configuratorOwnOverlay());
    ASSERT_EQ(sheet->requests.size(), 1);
    const ShareSheetRequest &request = sheet->requests.first();
    EXPECT_EQ(request.mimeType, QStringLiteral("image/jpeg"));
    EXPECT_EQ(request.context, button);
    EXPECT_EQ(request.anchor.size(), QSizeF(200, 48)) << "anchored at the button";
    const QFileInfo file(request.filePath);
    EXPECT_EQ(file.absolutePath(), QDir(folder.filePath(QStringLiteral("generated"))).absolutePath());
    const QRegularExpressionMatch name =
        QRegularExpression(QStringLiteral("^quorvalin_configurator_preview_(\\d+)\\.jpg$")).match(file.fileName());
    // The digits are read from the match below, so a name of another shape has to stop the test
    // here.
    ASSERT_TRUE(name.hasMatch()) << file.fileName().toStdString();
    EXPECT_GE(name.captured(1).toLongLong(), sharedAtMs);
    EXPECT_LE(name.captured(1).toLongLong(), clock->nowMicrosecondsSinceEpoch() / 1000);
    QFile written(request.filePath);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file holds the service's bytes unchanged; the controller does not encode them again.
    EXPECT_EQ(written.readAll(), jpeg);
    EXPECT_TRUE(snackText().isEmpty());
}

TEST_F(ConfiguratorShareControllerTest, AFailedCaptureSaysSoAndRestoresThePricing)
{
    TimedTask<void> sharing(controller->shareMobilePortraitPreview(button, sharedPageOverlay()));
    ASSERT_TRUE(driveUntil([&] { return service->waiting(); }));
    service->release({});
    ASSERT_TRUE(driveUntil([&] { return sharing.finished(); }));
    EXPECT_FALSE(sharing.outcome->failure) << "the failure is reported, not thrown";
    EXPECT_EQ(current(), configuratorOwnOverlay());
    EXPECT_TRUE(sheet->requests.isEmpty());
    // The snack bar may come after the share has ended, so the event loop runs until its text
    // appears, for at most five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snackText().isEmpty(); }, 5000));
    EXPECT_EQ(snackText(), LabelTranslation::translate(QStringLiteral("configurator_share_preview_error")));
}

TEST_F(ConfiguratorShareControllerTest, APageClosedDuringTheCaptureGetsNoSnackBarAndKeepsThePricing)
{
    // Hidden first (its window could still show a snack bar), then gone altogether.
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "hidden");
        // share() returns no task to wait on, unlike shareMobilePortraitPreview(), so the end of
        // the share is read from isBusy().
        controller->share(button, js(sharedPageOverlay().toVariantMap()));
        ASSERT_TRUE(driveUntil([&] { return service->waiting(); }));
        EXPECT_EQ(current(), sharedPageOverlay());
        if (destroy) {
            // Destroying the button comes in the second round, because the first round still needs
            // it. The pointer is cleared so that the check at the end of the loop does not touch a
            // deleted item.
            delete button;
            button = nullptr;
        } else {
            button->setVisible(false);
        }
        // A failed capture would normally bring up the error snack bar, which makes its absence
        // below meaningful.
        service->release({});
        ASSERT_TRUE(driveUntil([&] { return !controller->isBusy(); }));
        EXPECT_EQ(current(), configuratorOwnOverlay());
        // Gives a late snack bar time to show up before its absence is checked.
        QTest::qWait(50);
        EXPECT_TRUE(snackText().isEmpty());
        EXPECT_TRUE(sheet->requests.isEmpty());
        if (button)
            button->setVisible(true);
    }
}

TEST_F(ConfiguratorShareControllerTest, APageClosedBeforeTheCaptureCapturesNothing)
{
    controller->share(button, js(sharedPageOverlay().toVariantMap()));
    // The page is hidden before the event loop runs again, so the share finds it gone before the
    // service is called and the call count stays 0.
    button->setVisible(false);
    ASSERT_TRUE(driveUntil([&] { return !controller->isBusy(); }));
    EXPECT_EQ(service->calls, 0);
    EXPECT_EQ(current(), configuratorOwnOverlay());
    EXPECT_TRUE(snackText().isEmpty());
}

TEST_F(ConfiguratorShareControllerTest, TwoQuickTapsStartOneShare)
{
    QSignalSpy busy(controller.get(), &ConfiguratorShareController::busyChanged);
    controller->share(button, js(sharedPageOverlay().toVariantMap()));
    controller->share(button, js(sharedPageOverlay().toVariantMap()));
    EXPECT_TRUE(controller->isBusy());
    ASSERT_TRUE(driveUntil([&] { return service->waiting(); }));
    // A third tap, now during the capture and with another overlay, must be dropped as well: the
    // count of captures and requests stays at one.
    controller->share(button, js(QVariant()));
    service->release("jpeg");
    ASSERT_TRUE(driveUntil([&] { return !controller->isBusy(); }));
    EXPECT_EQ(service->calls, 1);
    EXPECT_EQ(sheet->requests.size(), 1);
    // One change to busy and one back; an accepted second tap would have added further signals.
    EXPECT_EQ(busy.size(), 2);
}

TEST_F(ConfiguratorShareControllerTest, TheOverlayFromQmlFillsMissingInputsAndRefusesWrongKinds)
{
    // No overlay: the configurator's own prices.
    controller->share(button, js(QVariant()));
    ASSERT_TRUE(driveUntil([&] { return service->waiting(); }));
    EXPECT_EQ(current(), configuratorOwnOverlay());
    service->release("jpeg");
    ASSERT_TRUE(driveUntil([&] { return !controller->isBusy(); }));

    // Only a discount: everything else stays as the configurator has it.
    controller->share(button, js(QVariantMap{{QStringLiteral("discountPercent"), 12.0}}));
    // The service counts calls across shares, so 2 names the second capture and cannot be met by
    // the first.
    ASSERT_TRUE(driveUntil([&] { return service->calls == 2 && service->waiting(); }));
    ConfiguratorSharePricingOverlay expected = configuratorOwnOverlay();
    expected.discountPercent = 12;
    EXPECT_EQ(current(), expected);
    service->release("jpeg");
    ASSERT_TRUE(driveUntil([&] { return !controller->isBusy(); }));

    // Three wrong kinds: text where a number belongs, a number where a bool belongs, and a value
    // that is no map at all. Each is refused before a capture, so the call count stays at 2, and
    // the user is told by a snack bar.
    for (const QVariant &bad : {QVariant(QVariantMap{{QStringLiteral("discountPercent"), QStringLiteral("ten")}}),
                                QVariant(QVariantMap{{QStringLiteral("isShippingExcluded"), 1}}), QVariant(5)}) {
        controller->share(button, js(bad));
        ASSERT_TRUE(driveUntil([&] { return !controller->isBusy(); }));
        EXPECT_EQ(service->calls, 2) << bad.toString().toStdString();
        EXPECT_EQ(current(), configuratorOwnOverlay());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !snackText().isEmpty(); }, 5000));
    }
}

TEST(ConfiguratorSharePricingOverlay, ReadsAndWritesTheEightInputs)
{
    // A map round trip keeps every field apart (a swapped pair would show here).
    const ConfiguratorSharePricingOverlay overlay = sharedPageOverlay();
    // The second argument supplies the inputs the map lacks. A full map must not need it, an empty
    // map must take everything from it, and a key with an invalid value counts as missing.
    EXPECT_EQ(ConfiguratorSharePricingOverlay::fromVariantMap(overlay.toVariantMap(), {}), overlay);
    EXPECT_EQ(ConfiguratorSharePricingOverlay::fromVariantMap({}, overlay), overlay);
    EXPECT_EQ(ConfiguratorSharePricingOverlay::fromVariantMap({{QStringLiteral("manualPriceInclVat"), QVariant()}}, overlay), overlay);
}
