/*
 * Runs OfferDeliverablesService against recorders for PDF generation, the viewer, the archive
 * mail, the repository, the offers list and the clock. A delivery generates the bytes, shows them,
 * mails them, then stamps the offer, saves it and passes it to the list, so a step that fails must
 * leave the later records empty. The fixture owns the recorders and makeService wires them in, so
 * a test sets a flag, runs the coroutine to its end and reads what was recorded. One test uses
 * PdfGenerationService itself to follow a missing font through the delivery.
 */
#include "features/offers/pages/offer_detail/offer_detail_page_services.h"
#include "features/offers/services/offer_deliverables_service.h"
#include "features/offers/services/pdf_generation_service.h"
#include "features/offers/utils/build_offer_share_pdf_file_name.h"
#include "support/coroutines.h"
#include "support/offer_pdf_delivery_fakes.h"
#include "support/offer_record_samples.h"
#include "support/offer_repository_fakes.h"

#include <gtest/gtest.h>

#include <QQuickItem>

#include <memory>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// A fixed clock lets stamps be compared for equality. It differs from the date in stampedOffer(),
// so an offer stamped a second time would show.
const QDateTime kDeliveryNow(QDate(2026, 12, 17), QTime(16, 30, 5));

// Generation and opening as recorded calls: the bytes come at once, opening answers `opens`.
class RecordingPdfGeneration : public PdfGenerationService {
public:
    explicit RecordingPdfGeneration(PdfGenerationDependencies dependencies) : PdfGenerationService(std::move(dependencies)) {}

    bool opens = true;
    bool failGeneration = false;
    // One entry for each generation, including one that then throws. An empty optional means the
    // caller passed no tank parameters.
    std::vector<std::optional<TankParametersModel>> generated;
    std::vector<PdfGenerationOpenOptions> opened;

    // The co_return makes this a coroutine, so the error is kept in the task and surfaces where
    // the service awaits it, not at the call.
    QCoro::Task<QByteArray> generatePdfBytes(Offer, std::optional<TankParametersModel> tankParams) override
    {
        generated.push_back(tankParams);
        if (failGeneration)
            throw StateError(QStringLiteral("Required asset not found: assets/fonts/Inter-Bold.ttf"));
        co_return QByteArrayLiteral("%PDF offer");
    }
    QCoro::Task<bool> saveAndOpenPdf(QQuickItem *, Offer, QByteArray, OpenOptions options) override
    {
        // Recorded before answering, so an opening that reports false still counts as an attempt.
        opened.push_back(options);
        co_return opens;
    }
};

class FailingSaveRepository : public InMemoryOfferRepository {
public:
    // The co_return after the throw is never reached, but without it this would be a plain
    // function that throws at the call instead of through the awaited task.
    QCoro::Task<void> saveOffer(Offer) override
    {
        throw StateError(QStringLiteral("offline"));
        co_return;
    }
};

struct SentMail {
    QString offerId;
    QByteArray pdf;
    QString attachmentName;
};

class OfferDeliverablesServiceTest : public ::testing::Test {
protected:
    // The lambdas read the fixture's members when they are called, so flags may change after the
    // service is built. The service must not outlive the fixture or the repository passed in; null
    // selects the in-memory one.
    OfferDeliverablesService makeService(OfferRepository *repository = nullptr)
    {
        OfferDeliverablesDependencies d;
        d.pdf = [this]() -> PdfGenerationService & { return pdf; };
        d.sendArchiveEmail = [this](Offer offer, QByteArray bytes, QString name) -> QCoro::Task<bool> {
            // A mail counts as sent once the sender is asked, even when mailGoesOut then answers
            // false.
            sent.push_back({offer.id(), bytes, name});
            co_return mailGoesOut;
        };
        d.offerRepository = [this, repository] { return repository ? repository : &offers; };
        d.replaceInOffersList = [this](const Offer &offer) { listed.push_back(offer); };
        d.now = [] { return kDeliveryNow; };
        d.waitForUi = []() -> QCoro::Task<void> { co_return; };
        return OfferDeliverablesService(d);
    }

    // An offer whose archive mail went out earlier, on 1 December at 9:00, well apart from
    // kDeliveryNow.
    static Offer stampedOffer()
    {
        Offer::Fields fields = sampleOffer(QStringLiteral("18F2A3")).fields();
        fields.archiveEmailSentAt = QDateTime(QDate(2026, 12, 1), QTime(9, 0));
        return Offer(std::move(fields));
    }

    RecordingPdfDependencies fakes;
    // Members are built in declaration order, so fakes must stay above pdf: this initializer sets
    // its language and makes the dependencies from it. The first test expects the attachment name
    // in the same language.
    RecordingPdfGeneration pdf{[this] {
        fakes.settings.language = QStringLiteral("tr");
        return fakes.make();
    }()};
    InMemoryOfferRepository offers;
    bool mailGoesOut = true;
    std::vector<SentMail> sent;
    std::vector<Offer> listed;
    QQuickItem context;
};

} // namespace

TEST_F(OfferDeliverablesServiceTest, ASentMailStampsStoresAndListsTheOffer)
{
    OfferDeliverablesService service = makeService();
    const Offer offer = sampleOffer(QStringLiteral("18F2A3"));

    const Offer delivered = run(service.openPdfWithArchiveOnce(&context, offer));

    // ASSERT ends the test here on a wrong count, before sent[0] would read past the end.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].pdf, "%PDF offer");
    EXPECT_EQ(sent[0].attachmentName, buildOfferSharePdfFileName(offer, QStringLiteral("tr")))
        << "the attachment carries the document's name";
    // The same stamp has to arrive in three places: the returned offer, the stored one and the one
    // in the list.
    EXPECT_EQ(delivered.archiveEmailSentAt(), kDeliveryNow);
    ASSERT_EQ(offers.offers.size(), 1u);
    EXPECT_EQ(offers.offers[0].archiveEmailSentAt(), kDeliveryNow);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].archiveEmailSentAt(), kDeliveryNow);

    // A second opening of the stamped offer shows the PDF and sends nothing.
    const Offer again = run(service.openPdfWithArchiveOnce(&context, delivered));
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(pdf.opened.size(), 2u);
    EXPECT_EQ(again.archiveEmailSentAt(), kDeliveryNow);
}

// The existing stamp stops the delivery before the sender is asked, so nothing is saved or listed
// and the old date is kept.
TEST_F(OfferDeliverablesServiceTest, AStampedOfferSendsNothing)
{
    OfferDeliverablesService service = makeService();
    const Offer delivered = run(service.sendArchiveEmailOnce(stampedOffer(), "%PDF"));
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(offers.offers.empty());
    EXPECT_TRUE(listed.empty());
    EXPECT_EQ(delivered.archiveEmailSentAt(), stampedOffer().archiveEmailSentAt());
}

TEST_F(OfferDeliverablesServiceTest, AMailThatDidNotGoOutLeavesTheOfferForTheNextDelivery)
{
    mailGoesOut = false;
    OfferDeliverablesService service = makeService();
    const Offer first = run(service.generatePdfAndArchive(&context, sampleOffer()));
    // The offer returned by the first delivery goes into the second. It carries no stamp, so the
    // sender is asked again and the count reaches two.
    const Offer second = run(service.generatePdfAndArchive(&context, first));
    EXPECT_EQ(sent.size(), 2u) << "every delivery asks the sender again";
    EXPECT_FALSE(second.archiveEmailSentAt());
    EXPECT_TRUE(offers.offers.empty());
    EXPECT_TRUE(listed.empty());
}

// The mail precedes the save, so one mail is on record when the save throws. The list is updated
// only after a successful save and stays untouched.
TEST_F(OfferDeliverablesServiceTest, AFailedStampSaveReachesTheCallerAndLeavesTheListAlone)
{
    FailingSaveRepository failing;
    OfferDeliverablesService service = makeService(&failing);
    EXPECT_THROW(run(service.sendArchiveEmailOnce(sampleOffer(), "%PDF")), StateError);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_TRUE(listed.empty());
}

TEST_F(OfferDeliverablesServiceTest, APdfThatCouldNotBeWrittenOrShownSendsNoMail)
{
    pdf.opens = false;
    OfferDeliverablesService service = makeService();
    const Offer viaDetail = run(service.openPdfWithArchiveOnce(&context, sampleOffer()));
    // The options are, in order, navigate to the detail on exit and open the PDF. The second must
    // be true here, since a delivery that does not open the PDF mails it regardless of the viewer.
    const Offer viaCreate = run(service.generatePdfAndArchive(&context, sampleOffer(), {true, true}));
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(viaDetail.archiveEmailSentAt());
    EXPECT_FALSE(viaCreate.archiveEmailSentAt());
    EXPECT_TRUE(offers.offers.empty());
}

TEST_F(OfferDeliverablesServiceTest, AFailedGenerationWritesAndSendsNothing)
{
    pdf.failGeneration = true;
    OfferDeliverablesService service = makeService();
    EXPECT_THROW(run(service.generatePdfAndArchive(&context, sampleOffer())), StateError);
    EXPECT_THROW(run(service.openPdfWithArchiveOnce(&context, sampleOffer())), StateError);
    EXPECT_TRUE(pdf.opened.empty());
    EXPECT_TRUE(sent.empty());
}

TEST_F(OfferDeliverablesServiceTest, AMissingFontAssetWritesShowsAndSendsNothing)
{
    fakes.missingAssets = {QStringLiteral("assets/fonts/Inter-Regular.ttf")};
    // makeService would hand out the recording generator, so the dependencies are wired by hand
    // around a real one whose regular font is missing.
    PdfGenerationService realPdf(fakes.make());
    OfferDeliverablesDependencies d;
    d.pdf = [&realPdf]() -> PdfGenerationService & { return realPdf; };
    d.sendArchiveEmail = [this](Offer offer, QByteArray bytes, QString name) -> QCoro::Task<bool> {
        sent.push_back({offer.id(), bytes, name});
        co_return true;
    };
    d.offerRepository = [this] { return &offers; };
    d.replaceInOffersList = [this](const Offer &offer) { listed.push_back(offer); };
    d.waitForUi = []() -> QCoro::Task<void> { co_return; };
    OfferDeliverablesService service(d);

    // A try block instead of EXPECT_THROW, because the message must name the missing asset.
    // ADD_FAILURE is reached only if the delivery returns normally.
    try {
        run(service.generatePdfAndArchive(&context, sampleOffer(), {true, true}));
        ADD_FAILURE() << "the delivery went on without its font";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), "Required asset not found: assets/fonts/Inter-Regular.ttf");
    }
    EXPECT_TRUE(fakes.steps.filter(QStringLiteral("write:")).isEmpty());
    EXPECT_TRUE(fakes.viewers.empty());
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(offers.offers.empty());
}

TEST_F(OfferDeliverablesServiceTest, TheCallersChoicesReachTheViewer)
{
    OfferDeliverablesService service = makeService();
    // Each row gives the options as {navigate, open}, then whether the viewer should open and
    // whether it should lead to the offer detail.
    const struct {
        const char *name;
        OfferDeliverablesGenerateOptions options;
        bool opens;
        bool navigates;
    } rows[] = {{"plain", {false, true}, true, false}, {"after creation", {true, true}, true, true}, {"archive only", {false, false}, false, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The recorders are shared by the rows, so these two are emptied to count one delivery.
        // The generated list keeps growing, which is why its last entry is read below.
        pdf.opened.clear();
        sent.clear();
        run(service.generatePdfAndArchive(&context, sampleOffer(), row.options));
        ASSERT_EQ(pdf.opened.size(), row.opens ? 1u : 0u);
        if (row.opens) {
            EXPECT_EQ(pdf.opened[0].navigateToOfferDetailOnExit, row.navigates);
            EXPECT_TRUE(pdf.opened[0].showShare);
        }
        EXPECT_EQ(sent.size(), 1u);
        EXPECT_EQ(pdf.generated.back(), std::nullopt) << "the offer's own modules";
    }
}

// A null context means there is no screen to show the PDF on. The viewer is skipped but the mail
// still goes out, unlike an opening that was tried and answered false.
TEST_F(OfferDeliverablesServiceTest, TheDetailsOpeningUsesTheOffersTankAndStillArchivesWhenTheScreenWentAway)
{
    OfferDeliverablesService service = makeService();
    Offer::Fields fields = sampleOffer().fields();
    fields.aHalf = 1;
    fields.isStainless = true;
    run(service.openPdfWithArchiveOnce(nullptr, Offer(fields)));
    ASSERT_EQ(pdf.generated.size(), 1u);
    // Stops the test on an empty optional before it is dereferenced below.
    ASSERT_TRUE(pdf.generated[0]);
    EXPECT_EQ(pdf.generated[0]->aHalf(), 1);
    EXPECT_TRUE(pdf.generated[0]->isStainless());
    EXPECT_TRUE(pdf.opened.empty());
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(OfferDeliverablesServiceTest, TheOfferDetailDeliversThroughTheProcessWideService)
{
    auto service = std::make_shared<OfferDeliverablesService>(makeService());
    // The detail page services get no service passed in; they find the one set here.
    OfferDeliverablesService::setCurrent(service);
    OfferDetailPageServices detail;

    const std::optional<Offer> opened = run(detail.openPdfWithArchiveOnce(&context, sampleOffer()));
    const Offer archived = run(detail.generatePdfAndArchive(&context, stampedOffer()));
    // Cleared before the checks, because a failing ASSERT returns at once and would leave later
    // tests a service bound to this fixture.
    OfferDeliverablesService::setCurrent(nullptr);

    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->archiveEmailSentAt(), kDeliveryNow);
    EXPECT_EQ(pdf.opened.size(), 1u) << "a completed discount request is archived without the viewer";
    // Only the first call mails. The second offer is already stamped, so it adds no mail and keeps
    // its date.
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(archived.archiveEmailSentAt(), stampedOffer().archiveEmailSentAt());
}
