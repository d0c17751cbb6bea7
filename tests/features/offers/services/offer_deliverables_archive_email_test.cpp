/*
 * Runs a complete offer delivery and checks that the archive mail goes out once. The fixture wires
 * the deliverables service to a real PDF service, an archive service whose server function talks
 * to a loopback SMTP sink, and an in-memory offer store. Creating an offer passes the document to
 * the writer, the viewer and the mail, and then saves the sending time on the offer. That stamp is
 * the link between the two halves of the test: the second opening receives the stamped offer and
 * must send nothing. The sink has to run before the services are built, because its port goes into
 * the stored settings.
 */
#include "features/offers/server/offer_server_side.h"
#include "features/offers/services/offer_archive_email_service.h"
#include "features/offers/services/offer_deliverables_service.h"
#include "features/offers/services/pdf_generation_service.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/mail/smtp_mail_transport.h"
#include "support/offer_repository_fakes.h"
#include "support/smtp_sink.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QQuickItem>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

const QString kDeliverySinkPassword = QStringLiteral("Hunter2-Secret"); // the one the loopback sink accepts

// A whole delivery: the real document from the real preparation (fonts, drawing, texts, layout),
// the archive e-mail through the server function of company c1 to a loopback SMTP server, and the
// stamp into an offer store. Only the file, the viewer, the branding and the users are stand-ins.
class OfferDeliverablesArchiveEmailTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        ASSERT_TRUE(certificates.isValid());
        QProcess openssl;
        // The certificate signs itself and names the loopback address, so the transport can use
        // the same file as its trusted authority and still check the host.
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                       "subjectAltName=IP:127.0.0.1", "-keyout", keyFile(), "-out", certificateFile()});
        ASSERT_TRUE(openssl.waitForFinished(30000));
        ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
        // The path is copied into the factory because it stays the same for the whole test.
        const QString trusted = certificateFile();
        auto module = std::make_shared<CloudServerModule>();
        OfferServerSide::registerIn(*module, QStringLiteral("root@example.com"), [trusted](const SmtpSettings &settings) {
            SmtpSettings trusting = settings;
            trusting.caFile = trusted;
            trusting.timeout = 20s;
            return std::make_shared<SmtpMailTransport>(trusting);
        });
        reopen(module);
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        seed.set("global_users/staff", {{"companyId", "c1"}, {"isActive", true}});
        seed.set("companies/c1/users/staff", {{"name", "staff"}, {"email", "staff@x.com"}, {"createQuotes", true}});
        // The id has to match the one from newOffer: the server looks up this stored document when
        // the archive mail is requested, while the client works with its own object.
        seed.set("companies/c1/modular_tank/root/offers/19A3B2",
                 {{"id", "19A3B2"}, {"offerNumber", "19A3B2"}, {"customerTitle", "Acme"}, {"createdByUserId", "staff"}});
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
        ASSERT_TRUE(QDir().mkpath(received()));
    }

    QString keyFile() const { return certificates.filePath(QStringLiteral("key.pem")); }
    QString certificateFile() const { return certificates.filePath(QStringLiteral("certificate.pem")); }
    QString received() const { return certificates.filePath(QStringLiteral("received")); }

    // Stores the mail settings for the given port and then builds the services on top of them. The
    // returned service holds functions that point back into this fixture, so it must not outlive
    // it.
    OfferDeliverablesService deliveries(int smtpPort)
    {
        const CloudMap config{{"enabled", true},
                              {"smtpHost", "127.0.0.1"},
                              {"smtpPort", smtpPort},
                              {"smtpUsername", "archive-user"},
                              {"smtpPassword", kDeliverySinkPassword},
                              {"fromEmail", "archive@quorvalin.test"},
                              {"useSsl", false},
                              {"ignoreBadCertificate", false},
                              {"recipientEmails", CloudArray{CloudValue("archive@example.test")}}};
        // A fatal assertion can't be used here because the function returns a value, so a failed
        // write is recorded and the set-up goes on.
        EXPECT_EQ(codeOf(admin->set(QStringLiteral("companies/c1/offer_archive_config/settings"), config)), QString());

        // The archive service gets a connection signed in as "staff", the user who created the
        // stored offer and may therefore send it.
        std::shared_ptr<CloudDatabase> connection = backend->connect([this] { return signedIn(QStringLiteral("staff")); });
        archive = std::make_shared<OfferArchiveEmailService>(OfferArchiveEmailService::Dependencies{
            [] { return true; },
            [connection]() -> std::optional<FirestorePathResolver> {
                return FirestorePathResolver(connection, QStringLiteral("c1"), QStringLiteral("modular_tank"));
            },
            []() -> QCoro::Task<void> { co_return; }, [] { return QStringLiteral("en"); }});

        PdfGenerationDependencies pdfDependencies;
        pdfDependencies.settings = [] { return PdfGenerationSettings{QStringLiteral("en"), 20, 34.5, 37.5}; };
        pdfDependencies.loadBranding = []() -> QCoro::Task<OfferPdfBranding> { co_return OfferPdfBranding{}; };
        pdfDependencies.loadUsers = []() -> QCoro::Task<QList<AppUser>> { co_return QList<AppUser>{}; };
        pdfDependencies.waitForUi = []() -> QCoro::Task<void> { co_return; };
        // The bytes are kept in memory for the test to inspect and nothing is written to disk; the
        // returned path is made up. Both parameters are taken by value, so the coroutine owns them
        // even if it is suspended.
        pdfDependencies.writeFile = [this](QString fileName, QByteArray bytes) -> QCoro::Task<QString> {
            writtenPdf = bytes;
            co_return QStringLiteral("/private/") + fileName;
        };
        // Counts the openings instead of showing a window.
        pdfDependencies.showViewer = [this](QQuickItem *, const Offer &, const QUrl &, const QVariantMap &, bool) { ++viewers; };
        pdf = std::make_shared<PdfGenerationService>(pdfDependencies);

        OfferDeliverablesDependencies d;
        // The return type is spelled out because a lambda would otherwise deduce a plain value and
        // try to copy the service.
        d.pdf = [this]() -> PdfGenerationService & { return *pdf; };
        // The task is passed on as it is, so the caller awaits the archive service directly and
        // gets its true or false.
        d.sendArchiveEmail = [this](Offer offer, QByteArray bytes, QString name) {
            return archive->sendArchiveEmailIfConfigured(std::move(offer), std::move(bytes), std::move(name));
        };
        // The store is a fixture member, which lets the test look at the saved offer after the
        // delivery.
        d.offerRepository = [this] { return &offers; };
        d.replaceInOffersList = [](const Offer &) {};
        d.waitForUi = []() -> QCoro::Task<void> { co_return; };
        return OfferDeliverablesService(d);
    }

    // Counts mail files only, because the sink writes other files to the same folder.
    int receivedMessages() const { return QDir(received()).entryList({QStringLiteral("*.eml")}, QDir::Files).size(); }

    // The figures agree with each other: 4 x 3 x 2 gives the volume of 24, and 18250 plus 20
    // percent gives 21900. Title, volume and number come back in the expected attachment name. No
    // sending time is set, so the offer counts as not yet mailed.
    static Offer newOffer()
    {
        Offer::Fields fields;
        fields.id = QStringLiteral("19A3B2");
        fields.offerNumber = fields.id;
        fields.customerTitle = QStringLiteral("Acme");
        fields.currency = QStringLiteral("USD");
        fields.priceExclVat = 18250;
        fields.priceInclVat = 21900;
        fields.date = QDateTime(QDate(2026, 12, 17), QTime(10, 0));
        fields.aFull = 4;
        fields.bFull = 3;
        fields.hFull = 2;
        fields.volume = 24;
        fields.quantity = 1;
        fields.createdByUserId = QStringLiteral("staff");
        return Offer(std::move(fields));
    }

    // Deleted with its contents when the fixture is destroyed, along with the key, the certificate
    // and the received mails.
    QTemporaryDir certificates;
    std::shared_ptr<OfferArchiveEmailService> archive;
    std::shared_ptr<PdfGenerationService> pdf;
    InMemoryOfferRepository offers;
    QByteArray writtenPdf;
    int viewers = 0;
};

} // namespace

TEST_F(OfferDeliverablesArchiveEmailTest, ANewOfferIsMailedOnceAndStampedAndItsNextOpeningSendsNothing)
{
    SmtpSink sink(received(), {QStringLiteral("starttls"), certificateFile(), keyFile()});
    ASSERT_GT(sink.port(), 0);
    OfferDeliverablesService service = deliveries(sink.port());
    // Stands in for the visual parent of the viewer; no window is needed because the viewer is
    // replaced.
    QQuickItem context;

    const Offer created = run(service.generatePdfAndArchive(&context, newOffer(), {true, true}));
    EXPECT_TRUE(created.archiveEmailSentAt());
    EXPECT_EQ(receivedMessages(), 1);
    EXPECT_TRUE(writtenPdf.startsWith("%PDF")) << "the real document was written";
    ASSERT_EQ(offers.offers.size(), 1u);
    // The returned offer and the stored one must carry the same time. If only one had it, an
    // opening from the other copy could mail the document again.
    EXPECT_EQ(offers.offers[0].archiveEmailSentAt(), created.archiveEmailSentAt());
    QFile mail(QDir(received()).filePath(QStringLiteral("1.eml")));
    ASSERT_TRUE(mail.open(QIODevice::ReadOnly));
    // The name is plain ASCII, so it can be searched for in the raw mail without decoding the
    // headers.
    EXPECT_TRUE(mail.readAll().contains("Acme 24 G 19A3B2.pdf")) << "attached under the document's name";

    // The offer returned by the first call is passed on, not a new one, because its stamp is what
    // tells the service that the mail has gone out.
    const Offer reopened = run(service.openPdfWithArchiveOnce(&context, created));
    EXPECT_EQ(reopened.archiveEmailSentAt(), created.archiveEmailSentAt());
    // The count covers the whole test, so it stays at one if the second opening sent nothing.
    EXPECT_EQ(receivedMessages(), 1);
    // Skipping the mail must not skip the document: the viewer was opened by both calls.
    EXPECT_EQ(viewers, 2);
}
