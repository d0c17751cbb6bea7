/*
 * Follows an offer through the PDF service, from gathering the payload and laying out the bytes on
 * a worker thread to writing the file and opening the viewer. The surroundings (assets, settings,
 * users, drawing, layout, file writing, viewer) are fakes that record what they were asked for and
 * can be told to fail. The tests change the fakes and then read the steps, threads, viewers and
 * alerts they recorded. The order of steps is part of the contract: fonts come first, and the
 * layout begins after a wait that lets the interface draw.
 */
#include "features/offers/services/pdf_generation_service.h"
#include "features/offers/services/offer_pdf_preparation.h"
#include "features/offers/utils/build_offer_share_pdf_file_name.h"
#include "support/coroutines.h"
#include "support/debug_log_capture.h"
#include "support/offer_pdf_delivery_fakes.h"
#include "support/offer_record_samples.h"

#include <gtest/gtest.h>

#include <QThread>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// A USD offer of 4.5 × 3 × 2.5 modules by "u1", with a stored thickness snapshot of three layers.
Offer preparedOffer()
{
    // The half modules added below turn the sample's height into 2.5, which makes three layers and
    // so matches the three thicknesses of the snapshot. The title contains a slash and a colon on
    // purpose, for the file name test.
    Offer::Fields fields = sampleOffer(QStringLiteral("18F2A3")).fields();
    fields.customerTitle = QStringLiteral("Acme/Su: Deposu");
    fields.currency = QStringLiteral("USD");
    fields.aHalf = 1;
    fields.hHalf = 1;
    fields.createdByUserId = QStringLiteral("u1");
    fields.thicknessSnapshot = ResolvedThicknessSnapshot(1.5, 3.0, {2.5, 2.0, 1.5}, 2.0, 3.0);
    return Offer(std::move(fields));
}

// The message of the state error the task failed with; "" when it succeeded.
template <typename T> QString stateErrorOf(QCoro::Task<T> &&task)
{
    // A foreign exception is turned into text as well, so a test that expects a certain message
    // fails with a readable difference instead of being cut short.
    try {
        run(std::move(task));
    } catch (const StateError &error) {
        return error.message();
    } catch (...) {
        return QStringLiteral("not a StateError");
    }
    return QString();
}

class PdfGenerationServiceTest : public ::testing::Test {
protected:
    // Must stand before the service, which is built from it. Tests alter the fakes after the
    // service exists and still expect an effect, so the dependencies have to read them at call
    // time.
    RecordingPdfDependencies fakes;
    PdfGenerationService service{fakes.make()};
};

} // namespace

// Runs the whole preparation once and compares each part of the payload with the fake it came
// from. The recorded steps fix the order: both fonts, branding, drawing, formatted fields, users.
TEST_F(PdfGenerationServiceTest, PreparesEveryValueOnTheUiThreadInOrder)
{
    fakes.settings = {QStringLiteral("tr"), 10, 30.25, 37.5};
    // The creator "u1" is deliberately second in the list and has blanks around the name, so the
    // test notices a lookup by position as well as a missing trim.
    fakes.users = {AppUser(QStringLiteral("u2"), QStringLiteral("Other"), QStringLiteral("o@x.c")),
                   AppUser(QStringLiteral("u1"), QStringLiteral("  Ayşe Yılmaz "), QStringLiteral("a@x.c"))};
    fakes.branding.companyName = QStringLiteral("Quorvalin Tank");

    const OfferPdfPayload payload = run(service.preparePayload(preparedOffer()));

    EXPECT_EQ(fakes.steps, (QStringList{"asset:assets/fonts/Inter-Regular.ttf", "asset:assets/fonts/Inter-Bold.ttf", "branding",
                                        "isometric", "format", "users"}));
    EXPECT_EQ(payload.language, "tr");
    EXPECT_EQ(payload.vatRate, 10);
    EXPECT_EQ(payload.regularFont, "font bytes of assets/fonts/Inter-Regular.ttf");
    EXPECT_EQ(payload.boldFont, "font bytes of assets/fonts/Inter-Bold.ttf");
    EXPECT_EQ(payload.branding.companyName, "Quorvalin Tank");
    // Roof, floor and layer thicknesses come from the snapshot stored in the offer, since its
    // three layers fit the offer's height.
    EXPECT_EQ(payload.roofThickness, 1.5);
    EXPECT_EQ(payload.floorThickness, 3.0);
    EXPECT_EQ(payload.layerThicknesses, (QList<double>{2.5, 2.0, 1.5}));
    // Height, then a, then b, with half modules as 0.5: the 4.5 × 3 × 2.5 offer becomes 2.5, 4.5,
    // 3.0.
    EXPECT_EQ(fakes.isometricExtents, (std::vector<double>{2.5, 4.5, 3.0}));
    EXPECT_EQ(fakes.isometricOptions.renderWidth, 1200);
    EXPECT_EQ(fakes.isometricOptions.renderHeight, 1200);
    EXPECT_DOUBLE_EQ(fakes.isometricOptions.marginPercent, 0.006);
    EXPECT_DOUBLE_EQ(fakes.isometricOptions.labelFontSize, 36);
    // Compared with the shared options instead of a number, because the scale depends on the page
    // layout and may change with it.
    EXPECT_DOUBLE_EQ(fakes.isometricOptions.pixelScale, OfferPdfPreparation::isometricOptions().pixelScale);
    EXPECT_EQ(payload.isometric, RecordingPdfDependencies::fakeDrawing());
    EXPECT_EQ(fakes.formattedVatRate, 10);
    EXPECT_EQ(payload.fields, fakes.fields);
    EXPECT_EQ(payload.preparedByName, "Ayşe Yılmaz");
    // The rate is the USD one from the settings above, written with a Turkish decimal comma.
    EXPECT_EQ(payload.exchangeRateNote, QStringLiteral("* Teklif tarihindeki USD satış kuru: 30,25 TL."));
    EXPECT_TRUE(payload.needsLadder);
    EXPECT_EQ(payload.offer.id(), "18F2A3");
}

// The tank passed in wins over the modules of the offer for the drawing, the formatted fields, the
// layers and the ladder. The rest of the payload still comes from the offer, including its
// creator.
TEST_F(PdfGenerationServiceTest, GivenTankParametersReplaceTheOffersModules)
{
    // A snapshot of three layers does not fit one layer: the built-in rules give the thicknesses.
    const TankParametersModel tank({.aFull = 2, .bFull = 2, .hFull = 1, .aHalf = 0, .bHalf = 0, .hHalf = 0, .isOfficial = true, .isStainless = false});
    const OfferPdfPayload payload = run(service.preparePayload(preparedOffer(), tank));

    EXPECT_EQ(fakes.isometricExtents, (std::vector<double>{1.0, 2.0, 2.0}));
    EXPECT_EQ(fakes.formattedTank, tank);
    EXPECT_EQ(payload.layerThicknesses.size(), 1);
    EXPECT_FALSE(payload.needsLadder);
    EXPECT_EQ(payload.preparedByName, "-") << "the creator is not among the users";
}

// The limit is exclusive, with half modules as 0.5: heights of 1.0 and 0.5 need no ladder, 1.5 and
// above do. The trace message names the row, because the loop shares a single assertion.
TEST_F(PdfGenerationServiceTest, ALadderIsNeededAboveOneModuleOfHeight)
{
    const struct {
        int hFull;
        int hHalf;
        bool ladder;
    } rows[] = {{1, 0, false}, {0, 1, false}, {1, 1, true}, {2, 0, true}, {3, 1, true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.hFull << " full, " << row.hHalf << " half");
        const TankParametersModel tank({.aFull = 2, .bFull = 2, .hFull = row.hFull, .aHalf = 0, .bHalf = 0, .hHalf = row.hHalf,
                                        .isOfficial = false, .isStainless = false});
        EXPECT_EQ(run(service.preparePayload(preparedOffer(), tank)).needsLadder, row.ladder);
    }
}

TEST_F(PdfGenerationServiceTest, AMissingFontFailsBeforeAnythingElseIsRead)
{
    // Each font is left out in turn, so the check on the second one is exercised too, with the
    // first already loaded. The error names the missing asset.
    for (const QString &asset : {QStringLiteral("assets/fonts/Inter-Regular.ttf"), QStringLiteral("assets/fonts/Inter-Bold.ttf")}) {
        SCOPED_TRACE(asset.toStdString());
        // The fakes live through the whole loop, so the steps of the previous round have to go
        // before the next one.
        fakes.steps.clear();
        fakes.missingAssets = {asset};
        EXPECT_EQ(stateErrorOf(service.generatePdfBytes(preparedOffer())), QStringLiteral("Required asset not found: ") + asset);
        EXPECT_FALSE(fakes.steps.contains(QStringLiteral("branding")));
        EXPECT_EQ(fakes.buildThread, nullptr) << "nothing was laid out";
    }
}

// The layout must not block the interface. The recorded build thread has to differ from the
// calling one, and the last step before the build has to be the wait, or a busy indicator might
// never be painted before the work starts.
TEST_F(PdfGenerationServiceTest, TheLayoutRunsOnAWorkerAfterTheUiHadItsFrame)
{
    const QByteArray bytes = run(service.generatePdfBytes(preparedOffer()));

    EXPECT_EQ(bytes, fakes.pdfBytes);
    // Checked on its own first: a null thread would also differ from the current one, and the next
    // check would pass without any build.
    ASSERT_NE(fakes.buildThread, nullptr);
    EXPECT_NE(fakes.buildThread, QThread::currentThread());
    EXPECT_EQ(fakes.stepsBeforeBuild.last(), "wait");
    ASSERT_TRUE(fakes.builtPayload);
    EXPECT_EQ(fakes.builtPayload->offer.id(), "18F2A3");
}

// The exception is thrown on the worker and has to cross to the awaiting caller with its type and
// message intact; any other type would come back from the helper as "not a StateError".
TEST_F(PdfGenerationServiceTest, ALayoutFailureReachesTheCallerAsItWasThrown)
{
    fakes.buildFailure = QStringLiteral("Inter cannot be parsed");
    EXPECT_EQ(stateErrorOf(service.generatePdfBytes(preparedOffer())), "Inter cannot be parsed");
}

TEST_F(PdfGenerationServiceTest, SavingWritesUnderTheOffersNameAndOpensTheViewer)
{
    fakes.settings.language = QStringLiteral("de");
    const Offer offer = preparedOffer();
    const QString name = buildOfferSharePdfFileName(offer, QStringLiteral("de"));
    // The title "Acme/Su: Deposu" gives single blanks, so the blank made from the colon merges
    // with the one after it. The volume has a comma because the name is built in German.
    ASSERT_EQ(name, "Acme Su Deposu 26,4 G 18F2A3.pdf") << "slash and colon become blanks";
    const struct {
        PdfGenerationOpenOptions options;
    } rows[] = {{{false, true}}, {{true, true}}, {{false, false}}};
    // The two options travel separately: the return to the offer detail is an argument of the
    // viewer call, while showShare is one of the page's properties. The rows vary them one at a
    // time.
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.options.navigateToOfferDetailOnExit << row.options.showShare);
        fakes.viewers.clear();
        QQuickItem context;
        EXPECT_TRUE(run(service.saveAndOpenPdf(&context, offer, "%PDF", row.options)));
        // Stops the test here when no viewer was opened, since the lines below read the first
        // entry.
        ASSERT_EQ(fakes.viewers.size(), 1u);
        EXPECT_EQ(fakes.viewers[0].url, PdfGenerationService::kViewerUrl);
        EXPECT_EQ(fakes.viewers[0].navigateToOfferDetail, row.options.navigateToOfferDetailOnExit);
        EXPECT_EQ(fakes.viewers[0].properties,
                  (QVariantMap{{"filePath", QStringLiteral("/private/tmp/") + name},
                               {"offerId", "18F2A3"},
                               {"fileName", name},
                               {"showShare", row.options.showShare},
                               {"documentLanguage", "de"}}));
    }
    EXPECT_TRUE(fakes.alerts.isEmpty());
}

TEST_F(PdfGenerationServiceTest, AScreenClosedWhileWritingOpensNothingAndIsNoFailure)
{
    // Created with new because the fake closes the screen while the call is still running. The
    // service therefore has to notice that the item is gone after the write and not use the old
    // pointer. The result is still true and no alert appears, as the user left on their own.
    auto *context = new QQuickItem;
    fakes.closeAfterWrite = context;
    EXPECT_TRUE(run(service.saveAndOpenPdf(context, preparedOffer(), "%PDF")));
    EXPECT_TRUE(fakes.viewers.empty());
    EXPECT_TRUE(fakes.alerts.isEmpty());
}

// Both failures end alike: the result is false, the cause goes to the log and the user sees one
// general message. The error text itself stays out of the alert.
TEST_F(PdfGenerationServiceTest, AFailedWriteOrViewerIsLoggedAndShown)
{
    const struct {
        const char *name;
        bool failWrite;
        bool failViewer;
        const char *error;
    } rows[] = {{"write", true, false, "disk full"}, {"viewer", false, true, "no navigator"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        fakes.alerts.clear();
        fakes.failWrite = row.failWrite;
        fakes.failViewer = row.failViewer;
        QQuickItem context;
        DebugLogCapture log;
        EXPECT_FALSE(run(service.saveAndOpenPdf(&context, preparedOffer(), "%PDF")));
        EXPECT_TRUE(log.lines().contains(QStringLiteral("Error writing or opening PDF: ") + QString::fromLatin1(row.error)))
            << log.lines().join('\n').toStdString();
        EXPECT_EQ(fakes.alerts, QStringList{"The PDF could not be displayed."});
        // The void form completes normally after telling the user.
        fakes.alerts.clear();
        // The same fake failure is still switched on here. No result tells the caller about it, so
        // the alert is the sign of the failure, and it must appear exactly once.
        run(service.openGeneratedPdf(&context, preparedOffer(), "%PDF"));
        EXPECT_EQ(fakes.alerts.size(), 1);
    }
}

// Goes the whole way from offer to viewer in one call, and both options have to end up false: a
// preview neither offers sharing nor leads to the offer's detail page on exit.
TEST_F(PdfGenerationServiceTest, ThePreviewOpensWithoutShareOrDetail)
{
    QQuickItem context;
    run(service.generateAndOpenPdf(preparedOffer(), &context));
    ASSERT_EQ(fakes.viewers.size(), 1u);
    EXPECT_FALSE(fakes.viewers[0].navigateToOfferDetail);
    EXPECT_EQ(fakes.viewers[0].properties.value("showShare"), false);
}
