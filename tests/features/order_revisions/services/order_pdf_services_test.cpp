/*
 * Runs the workshop and accounting PDF exports with their sources replaced by recording lambdas,
 * while the document builders and the file service stay real. Both exports take the same path:
 * checks on user and order, fonts, branding, drawing data, layout on a worker thread, then the
 * file. The lambdas append to a shared step list, so the tests can compare the order of reads as
 * well as the values. A refused export returns an empty optional before it reads a source, while a
 * missing font ends in a StateError.
 */
#include "common/services/local_pdf_file_service.h"
#include "features/order_revisions/services/order_accounting_pdf_service.h"
#include "features/order_revisions/services/order_workshop_pdf_service.h"
#include "features/order_revisions/utils/order_pdf_page.h"
#include "platform/errors/state_error.h"
#include "support/coroutines.h"
#include "support/order_pdf_samples.h"
#include "support/order_record_samples.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace quorvalin {
namespace {

// Every source the services reach, recorded; files go to a private folder of the test.
class OrderPdfServicesTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, and both the path below and the file service
    // depend on this folder, so it has to come first.
    QTemporaryDir folder;
    // A subfolder that does not exist yet. Listing it gives no entries until the file service has
    // written something.
    QString generated = folder.filePath(QStringLiteral("generated"));
    // Takes the real platform functions and swaps only the temporary directory. The path is copied
    // into the lambda, so changing generated later would not redirect the service.
    std::shared_ptr<LocalPdfFileService> files = std::make_shared<LocalPdfFileService>([this] {
        LocalPdfFileService::Platform platform = LocalPdfFileService::systemPlatform();
        platform.applicationTemporaryDirectory = [dir = generated]() -> std::optional<QString> { return dir; };
        return platform;
    }());
    // The recorded values sit behind shared pointers so that the lambdas own a share of what they
    // write to and need no pointer to the fixture. This matters for the layout lambdas, which run
    // on another thread.
    std::shared_ptr<QStringList> steps = std::make_shared<QStringList>();
    // Null means that no layout has run since the start of the test or the last reset.
    std::shared_ptr<QThread *> layoutThread = std::make_shared<QThread *>(nullptr);
    std::shared_ptr<std::vector<double>> extents = std::make_shared<std::vector<double>>();
    std::shared_ptr<int> renderWidth = std::make_shared<int>(0);
    std::optional<AppUser> user = AppUser(QStringLiteral("uid-creator"), QStringLiteral("Ayşe"), QStringLiteral("a@x.c")).copyWith({.isManager = true});
    QString language = QStringLiteral("en");
    QStringList missingAssets;
    // The three sides come out different, so a swapped axis would show: A is 6 + 0.5 = 6.5, B is 4
    // + 0 = 4.0 and H is 3 + 0.5 = 3.5.
    OrderWorkshopSheetData sheet{TankParametersModel({.aFull = 6, .bFull = 4, .hFull = 3, .aHalf = 1, .bHalf = 0, .hHalf = 1,
                                                      .isOfficial = false, .isStainless = false}),
                                 test::orderPdfSampleLayoutEn(false),
                                 {}};

    // Builds a new set on each call. User, language and missing assets are read through the
    // fixture when a service asks for them, whereas the sheet is copied here, so a change to it
    // needs another call.
    OrderPdfSources sources()
    {
        OrderPdfSources s;
        s.currentUser = [this] { return user; };
        s.documentLanguage = [this] { return language; };
        // Fixed to a language other than the default document language, so that mixing up the two
        // sources becomes visible.
        s.interfaceLanguage = [] { return QStringLiteral("de"); };
        s.loadAsset = [this](const QString &path) -> std::optional<QByteArray> {
            // The step is recorded before the missing check, so a failed load appears in the list
            // too.
            steps->append(QStringLiteral("asset:") + path);
            if (missingAssets.contains(path))
                return std::nullopt;
            const OrderPdfFonts fonts = test::orderPdfSampleFonts();
            return path.endsWith(QStringLiteral("Bold.ttf")) ? fonts.bold : fonts.regular;
        };
        // A coroutine lambda keeps its captures in the closure and not in the coroutine frame, so
        // the sources must stay alive until the task has finished.
        s.loadBranding = [steps = steps]() -> QCoro::Task<OfferPdfBranding> {
            steps->append(QStringLiteral("branding"));
            co_return test::orderPdfSampleBranding(true, false);
        };
        s.loadSheet = [steps = steps, sheet = sheet](Order) -> QCoro::Task<OrderWorkshopSheetData> {
            steps->append(QStringLiteral("sheet"));
            // The captured sheet is const inside this lambda. The local copy is what co_return can
            // move into the result.
            OrderWorkshopSheetData data = sheet;
            co_return data;
        };
        s.buildAccountingDisplay = [steps = steps](const QString &currency, const QString &lang, const std::optional<Offer> &,
                                                   const Order &, const FinancialRecord &) {
            // Currency and language go into the step text, so the step list also proves which
            // values the service passed on.
            steps->append(QStringLiteral("display:") + currency + QLatin1Char(':') + lang);
            return test::orderPdfSampleDisplay(lang, currency, false);
        };
        s.renderIsometric = [steps = steps, extents = extents, width = renderWidth](double h, double l, double w,
                                                                                TankIsometricPngRenderer::Options options) -> QCoro::Task<QByteArray> {
            steps->append(QStringLiteral("isometric"));
            *extents = {h, l, w};
            *width = options.renderWidth;
            // The requested width is only recorded. The drawing itself is made at a fixed 300 by
            // 225, whatever size was asked for.
            co_return test::offerPdfPng(TankIsometricPngRenderer::renderImage(h, l, w, {.renderWidth = 300, .renderHeight = 225}));
        };
        // Completes at once, so the step list shows that the yield was requested without the test
        // depending on an event loop.
        s.waitForUi = [steps = steps]() -> QCoro::Task<void> {
            steps->append(QStringLiteral("wait"));
            co_return;
        };
        // Runs on the layout thread and writes the pointer without a lock. The tests read it only
        // after the task has finished.
        s.buildWorkshopDocument = [thread = layoutThread](const OrderWorkshopPdfInput &input) {
            *thread = QThread::currentThread();
            return OrderWorkshopPdfDocument::build(input);
        };
        s.buildAccountingDocument = [thread = layoutThread](const OrderAccountingPdfInput &input) {
            *thread = QThread::currentThread();
            return OrderAccountingPdfDocument::build(input);
        };
        // Goes through the real file service, so the expected paths also cover what that service
        // does with the name.
        s.writeFile = [files = files](QString name, QByteArray bytes) { return files->writeGeneratedFile(name, bytes); };
        return s;
    }

    QStringList writtenFiles() const { return QDir(generated).entryList(QDir::Files); }
};

// Passing std::nullopt gives an order without a work order number, one of the cases in which both
// exports are refused.
Order approvedOrder(std::optional<std::int64_t> number = 1234, OrderStatus status = OrderStatus::approved)
{
    Order::Fields fields = test::newOrderFields();
    fields.status = status;
    fields.workOrderNumber = number;
    // The slash cannot stay in a file name, and the spaces around it must not leave a double gap:
    // the expected name holds "Mavi Su Yapı".
    fields.customerTitle = QStringLiteral("Mavi Su / Yapı");
    // The fraction makes the language visible in the workshop file name: 12.5m3 in English, 12,5m3
    // in Turkish and German.
    fields.volume = 12.5;
    return Order(fields);
}

// Returns the message of a StateError, or an empty string when the task ends normally, so
// comparing with a real message fails if nothing was thrown. Other exception types pass through to
// the test.
template <typename T> QString stateErrorOf(QCoro::Task<T> &&task)
{
    try {
        test::run(std::move(task));
    } catch (const StateError &error) {
        return error.message();
    }
    return QString();
}

} // namespace

TEST_F(OrderPdfServicesTest, TheWorkshopExportWritesTheNamedFileWithItsTitle)
{
    const struct {
        const char *language;
        QString fileName;
        QString title;
    } cases[] = {{"en", QStringLiteral("WO-1234 Mavi Su Yapı 12.5m3.pdf"), QStringLiteral("Work Order - 1234")},
                 {"tr", QStringLiteral("WO-1234 Mavi Su Yapı 12,5m3.pdf"), QStringLiteral("İş Emri - 1234")},
                 {"de", QStringLiteral("WO-1234 Mavi Su Yapı 12,5m3.pdf"), QStringLiteral("Arbeitsauftrag - 1234")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        language = QString::fromLatin1(c.language);
        const std::optional<OrderPdfExport> exported = test::run(OrderWorkshopPdfService::exportPdf(approvedOrder(), sources()));
        ASSERT_TRUE(exported);
        EXPECT_EQ(exported->fileName, c.fileName);
        EXPECT_EQ(exported->title, c.title);
        // The Turkish and German rows produce the same name, so the last export meets an existing
        // file and must still return the plain path, without a suffix.
        EXPECT_EQ(exported->path, generated + QLatin1Char('/') + c.fileName);
        QFile file(exported->path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith("%PDF"));
    }
}

TEST_F(OrderPdfServicesTest, TheWorkshopValuesAreReadInOrderAndTheLayoutRunsOnAWorkerAfterTheYield)
{
    const OrderWorkshopPdfInput input = test::run(OrderWorkshopPdfService::prepareInput(approvedOrder(), sources()));
    // Both fonts are read first and the drawing last, because its size comes from the sheet.
    // Preparing the input alone does not yield, so there is no wait entry.
    EXPECT_EQ(*steps, (QStringList{"asset:assets/fonts/Inter-Regular.ttf", "asset:assets/fonts/Inter-Bold.ttf", "branding", "sheet",
                                   "isometric"}));
    // Halves are exact in binary floating point, so comparing the doubles for equality is sound
    // here.
    EXPECT_EQ(*extents, (std::vector<double>{3.5, 6.5, 4.0})) << "height from H, length from A, width from B, halves as 0.5";
    EXPECT_EQ(*renderWidth, OrderPdfPage::drawingOptions().renderWidth);
    EXPECT_EQ(input.layout, sheet.layout);
    // The document text follows the document language, while the labels take the interface
    // language, which the sources fix to German.
    EXPECT_EQ(input.language, "en");
    EXPECT_EQ(input.labelLanguage, "de");

    // Cleared so that the last step below belongs to the second run.
    steps->clear();
    const QByteArray bytes = test::run(OrderWorkshopPdfService::generatePdfBytes(approvedOrder(), sources()));
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The layout adds no step of its own, so wait in last place means that the reads were finished
    // before the yield.
    EXPECT_EQ(steps->last(), "wait");
    // The null check has to come first: a null pointer also differs from the current thread, so
    // the next line alone would pass without any layout.
    ASSERT_NE(*layoutThread, nullptr);
    EXPECT_NE(*layoutThread, QThread::currentThread());
    EXPECT_TRUE(writtenFiles().isEmpty()) << "the bytes alone write nothing";
}

TEST_F(OrderPdfServicesTest, ARefusedWorkshopExportReadsAndWritesNothing)
{
    const AppUser stranger(QStringLiteral("uid-other"), QStringLiteral("Other"), QStringLiteral("o@x.c"));
    // The rows copy the fixture's user while the table is built, before the loop overwrites it, so
    // the later rows still get the manager.
    const struct {
        const char *name;
        Order order;
        std::optional<AppUser> user;
    } cases[] = {{"nobody signed in", approvedOrder(), std::nullopt},
                 {"a pending order", approvedOrder(1234, OrderStatus::pendingApproval), user},
                 {"a cancelled order", approvedOrder(1234, OrderStatus::cancelled), user},
                 {"no work order number", approvedOrder(std::nullopt), user},
                 {"a user who cannot see the order", approvedOrder(), stranger}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        user = c.user;
        steps->clear();
        EXPECT_FALSE(test::run(OrderWorkshopPdfService::exportPdf(c.order, sources())));
        // An empty list shows that the checks run before the first font is read, and a refusal is
        // an empty result rather than an exception.
        EXPECT_TRUE(steps->isEmpty()) << steps->join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(writtenFiles().isEmpty());
    }
}

TEST_F(OrderPdfServicesTest, AMissingFontFailsBeforeAnythingElseAndWritesNoFile)
{
    // The regular font is read first, so the second row gets past one successful load before it
    // fails.
    for (const QString &asset : {QStringLiteral("assets/fonts/Inter-Regular.ttf"), QStringLiteral("assets/fonts/Inter-Bold.ttf")}) {
        SCOPED_TRACE(asset.toStdString());
        missingAssets = {asset};
        steps->clear();
        EXPECT_EQ(stateErrorOf(OrderWorkshopPdfService::exportPdf(approvedOrder(), sources())), QStringLiteral("Missing PDF asset: ") + asset);
        // Branding is the next read after the fonts, so its absence shows that the export stopped
        // there.
        EXPECT_FALSE(steps->contains(QStringLiteral("branding")));
        steps->clear();
        EXPECT_EQ(stateErrorOf(OrderAccountingPdfService::exportPdf(QStringLiteral("USD"), std::nullopt, approvedOrder(),
                                                                    test::orderPdfSampleRecord(0, QStringLiteral("USD"), false), sources())),
                  QStringLiteral("Missing PDF asset: ") + asset);
        EXPECT_FALSE(steps->contains(QStringLiteral("branding")));
        // The pointer starts as null in every test and is not reset here, so this covers both
        // exports of all rows so far.
        EXPECT_EQ(*layoutThread, nullptr) << "nothing was laid out";
        EXPECT_TRUE(writtenFiles().isEmpty());
    }
}

TEST_F(OrderPdfServicesTest, TheAccountingExportWritesTheNamedFileWithItsTitle)
{
    const struct {
        const char *language;
        QString title;
    } cases[] = {{"en", QStringLiteral("Accounting - 1234")}, {"tr", QStringLiteral("Muhasebe - 1234")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        language = QString::fromLatin1(c.language);
        *layoutThread = nullptr;
        const std::optional<OrderPdfExport> exported = test::run(OrderAccountingPdfService::exportPdf(
            QStringLiteral("TL"), std::nullopt, approvedOrder(), test::orderPdfSampleRecord(2, QStringLiteral("TL"), false), sources()));
        ASSERT_TRUE(exported);
        // The accounting name has no volume and a fixed prefix, so it is the same in both
        // languages; only the title is translated.
        EXPECT_EQ(exported->fileName, QStringLiteral("ACC-1234 Mavi Su Yapı.pdf"));
        EXPECT_EQ(exported->title, c.title);
        EXPECT_EQ(exported->path, generated + QStringLiteral("/ACC-1234 Mavi Su Yapı.pdf"));
        EXPECT_TRUE(QFile::exists(exported->path));
        // The pointer was set to null before this export, so a thread left over from the previous
        // language cannot satisfy the check.
        ASSERT_NE(*layoutThread, nullptr);
        EXPECT_NE(*layoutThread, QThread::currentThread());
    }
}

TEST_F(OrderPdfServicesTest, TheAccountingValuesFollowTheDisplayCurrencyAndTheOrder)
{
    // The rate line exists only when the display currency is not TL. It is written with two
    // decimals and the separator of the document language, so 32.5 becomes 32.50 or 32,50.
    const struct {
        const char *currency;
        const char *language;
        std::optional<QString> rateText;
    } cases[] = {{"USD", "en", QStringLiteral("1 USD = 32.50 TL")}, {"USD", "tr", QStringLiteral("1 USD = 32,50 TL")}, {"TL", "de", std::nullopt}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.currency << " " << c.language);
        language = QString::fromLatin1(c.language);
        steps->clear();
        const QString currency = QString::fromLatin1(c.currency);
        const OrderAccountingPdfInput input = test::run(OrderAccountingPdfService::prepareInput(
            currency, std::nullopt, approvedOrder(), test::orderPdfSampleRecord(0, QStringLiteral("USD"), false), sources()));
        // There is no sheet step: the accounting drawing takes its size from the order itself. The
        // display values are built last, after the drawing.
        EXPECT_EQ(*steps, (QStringList{"asset:assets/fonts/Inter-Regular.ttf", "asset:assets/fonts/Inter-Bold.ttf", "branding", "isometric",
                                       QStringLiteral("display:") + currency + QLatin1Char(':') + language}));
        EXPECT_EQ(input.exchangeRateText, c.rateText);
        EXPECT_EQ(input.displayCurrency, currency);
        EXPECT_EQ(input.record.workOrderNumber(), 1234);
        // The sample order is 3.5 × 2 × 2.5 modules.
        EXPECT_EQ(*extents, (std::vector<double>{2.5, 3.5, 2.0}));
        EXPECT_EQ(*renderWidth, OrderPdfPage::drawingOptions().renderWidth);
    }
}

TEST_F(OrderPdfServicesTest, ARefusedAccountingExportReadsAndWritesNothing)
{
    // Uses the same user id as the fixture's manager, so the refusal depends on the rights and not
    // on who the user is.
    const AppUser member = AppUser(QStringLiteral("uid-creator"), QStringLiteral("Ayşe"), QStringLiteral("a@x.c")).copyWith({.createOrders = true});
    const struct {
        const char *name;
        Order order;
        std::optional<AppUser> user;
    } cases[] = {{"nobody signed in", approvedOrder(), std::nullopt},
                 {"neither root, manager nor see-all", approvedOrder(), member},
                 {"a cancelled order", approvedOrder(1234, OrderStatus::cancelled), user},
                 {"no work order number", approvedOrder(std::nullopt), user}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before sources() is called below, though the lambda reads the fixture's user only
        // when the service asks for it.
        user = c.user;
        steps->clear();
        EXPECT_FALSE(test::run(OrderAccountingPdfService::exportPdf(QStringLiteral("TL"), std::nullopt, c.order,
                                                                    test::orderPdfSampleRecord(0, QStringLiteral("TL"), false), sources())));
        EXPECT_TRUE(steps->isEmpty()) << steps->join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(writtenFiles().isEmpty());
    }
}

} // namespace quorvalin
