/*
 * Checks the workshop sheet and the accounting record as finished PDFs, mostly by building a
 * document and reading it back with Poppler's command-line tools. pdfinfo reports page count and
 * size, while pdftotext gives word positions that two helpers turn into distances in points. Some
 * tests build named samples whole; others take a sample input, change a few fields and build that.
 * A few call the layout and label functions directly and need no PDF. The last test is disabled by
 * default and writes the samples to disk for viewing.
 */
#include "features/order_revisions/utils/order_accounting_pdf_document.h"
#include "features/order_revisions/utils/order_pdf_page.h"
#include "features/order_revisions/utils/order_pdf_work_order_box.h"
#include "features/order_revisions/utils/order_workshop_pdf_document.h"
#include "platform/errors/state_error.h"
#include "support/order_pdf_samples.h"
#include "support/poppler_output.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace quorvalin {
namespace {

// The samples are created once, on the first call, and live until the program ends, so the
// returned reference stays valid. An unknown name throws, which makes a misspelt sample name fail
// its test at once.
const test::OrderPdfSample &orderPdfSample(const QString &name)
{
    static const std::vector<test::OrderPdfSample> samples = test::orderPdfSamples();
    for (const test::OrderPdfSample &sample : samples)
        if (sample.name == name)
            return sample;
    throw std::invalid_argument(name.toStdString());
}

// The lowest word's bottom edge on the page, in points from the top.
double orderPdfLowestWordBottom(const QByteArray &pdf)
{
    // With -bbox, pdftotext writes one word element per word with its box, measured from the top
    // of the page. Only yMax is captured, and the largest one is the lowest edge. Lines, frames
    // and pictures are not words and do not count; a page without words gives 0.
    const QString bbox = test::popplerOutput(QStringLiteral("pdftotext"), pdf, {QStringLiteral("-bbox")});
    const QRegularExpression word(QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"[0-9.]+\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">"));
    double lowest = 0;
    for (auto match = word.globalMatch(bbox); match.hasNext();)
        lowest = std::max(lowest, match.next().captured(1).toDouble());
    return lowest;
}

// The top edge of the first word that is exactly the text, in points from the top; -1 without one.
double orderPdfWordTop(const QByteArray &pdf, const QString &text)
{
    const QString bbox = test::popplerOutput(QStringLiteral("pdftotext"), pdf, {QStringLiteral("-bbox")});
    // Captures the top edge and the text of each word. The comparison is with one whole word, so a
    // phrase containing a space never matches; callers pass a single word of a title instead.
    const QRegularExpression word(QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    for (auto match = word.globalMatch(bbox); match.hasNext();) {
        const auto found = match.next();
        if (found.captured(2) == text)
            return found.captured(1).toDouble();
    }
    return -1;
}

// The parameter is the name of a sample, which each test looks up through orderPdfSample.
class OrderPdfSampleTest : public ::testing::TestWithParam<const char *> {};

// Holds for every sample in the list below, whatever its language, logos or number of rows. The
// fonts are compared as an exact list, so a fallback font pulled in by a single missing glyph
// would fail here.
TEST_P(OrderPdfSampleTest, IsOneA4PageWithOnlyTheTwoInterFontsEmbedded)
{
    const QByteArray pdf = orderPdfSample(QString::fromLatin1(GetParam())).build();
    // Stops the test early when the output is no PDF, since the Poppler results after it would
    // then mean nothing.
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    const QString info = test::popplerOutput(QStringLiteral("pdfinfo"), pdf);
    // The newline in the pattern matters: without it, a count of 10 to 19 pages would match as
    // well.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    EXPECT_EQ(test::orderPdfEmbeddedFonts(pdf), (QStringList{QStringLiteral("Inter-Bold"), QStringLiteral("Inter-Regular")}));
    // Everything stays inside the bottom margin.
    EXPECT_LE(orderPdfLowestWordBottom(pdf), OrderPdfPage::kHeight - OrderPdfPage::kMarginY + 0.5);
}

// Each name must equal a sample's name exactly, or the lookup throws. A new sample is not covered
// by the page checks until its name is added here.
INSTANTIATE_TEST_SUITE_P(Samples, OrderPdfSampleTest,
                         ::testing::Values("workshop-galvanised-en", "workshop-stainless-tr-rev2", "workshop-compact-25-rows",
                                           "workshop-right-logo-only", "workshop-notes-9999", "accounting-usd-en",
                                           "accounting-tl-tr-no-offer", "accounting-eur-de-rev3-vat-free",
                                           "workshop-built-stainless-en", "workshop-built-large-galvanised-tr", "accounting-built-usd-en",
                                           "workshop-overlong-70-rows"));

// The limit applies to the four lists together: 6+6+6+6 = 24 stays normal, 7+6+6+6 = 25 becomes
// compact, and so do 25 accessories alone. A compact sheet gives up 50 units of drawing height
// (210 to 160) and two of its three writing lines. The three functions must agree on the same
// limit.
TEST(OrderWorkshopPdfDocument, MoreThanTwentyFourRowsMakeTheSheetCompact)
{
    const struct {
        size_t steel, seal, tension, accessories;
        bool compact;
    } cases[] = {{0, 0, 0, 0, false}, {24, 0, 0, 0, false}, {25, 0, 0, 0, true},  {6, 6, 6, 6, false},
                 {7, 6, 6, 6, true},  {0, 0, 0, 25, true},  {1, 23, 0, 0, false}, {0, 10, 15, 0, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.steel << "+" << c.seal << "+" << c.tension << "+" << c.accessories);
        OrderWorkshopPdfSheetLayout layout;
        // Default-made rows are enough, because only the number of rows decides the layout here.
        layout.steelRows.resize(c.steel);
        layout.sealRows.resize(c.seal);
        layout.tensionRows.resize(c.tension);
        layout.accessoryRows.resize(c.accessories);
        EXPECT_EQ(OrderWorkshopPdfDocument::isCompact(layout), c.compact);
        EXPECT_EQ(OrderWorkshopPdfDocument::isometricPanelHeight(layout), c.compact ? 160 : 210);
        EXPECT_EQ(OrderWorkshopPdfDocument::writingLineCount(layout), c.compact ? 1 : 3);
    }
}

// Revisions of 0 and below have no label at all rather than an empty one. Turkish needs the dotted
// capital, REVİZE; plain upper-casing would turn its i into I.
TEST(OrderPdfWorkOrderBox, TheRevisedLabelIsInTheDocumentLanguagesCapitals)
{
    const struct {
        int revision;
        const char *language;
        std::optional<QString> expected;
    } cases[] = {{0, "en", std::nullopt},
                 {-1, "tr", std::nullopt},
                 {1, "en", QStringLiteral("REVISED-1")},
                 {2, "en", QStringLiteral("REVISED-2")},
                 {2, "tr", QStringLiteral("REVİZE-2")},
                 {3, "de", QStringLiteral("REVISION-3")},
                 {12, "tr", QStringLiteral("REVİZE-12")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.revision << " " << c.language);
        EXPECT_EQ(OrderPdfWorkOrderBox::revisedLabel(c.revision, QString::fromLatin1(c.language)), c.expected);
    }
}

// Reads three samples back as text, one per document language. Texts that come from the sheet
// layout keep the language they were written in, while the fixed headings follow the document.
TEST(OrderWorkshopPdfDocument, PrintsTheSheetWithItsOwnTextsInTheDocumentLanguage)
{
    const QString english = test::pdfText(orderPdfSample(QStringLiteral("workshop-galvanised-en")).build());
    // pdftotext reads cells of a row apart when one of them wraps: each text is looked for alone.
    for (const char *expected : {"GALVANIZED STEEL MODULAR TANK", "WORK ORDER", "1234", "Date: 12/17/2026", "CUSTOMER DETAILS",
                                 "QUOTE & ORDER DETAILS", "Mavi Su Yapı Ltd. Şti.", "19A3F2C4B10", "Ayşe Yılmaz", "VOLUME", "72 m³",
                                 "TANK SIZE", "SHEET WEIGHT", "3,842.50 kg", "ISOMETRIC VIEW", "GALVANIZED", "Sheet & Pillar List",
                                 "Material", "Thickness", "Quantity", "Unit", "Galvanized panel 1.08 × 1.08", "3.0 mm", "GASKET",
                                 "EPDM gasket 8 mm", "212.5", "TENSION", "Tension rod M12 × 4.32 m 18 pcs", "ACCESSORIES", "Air vent 2 pcs",
                                 "SPECIAL NOTES", "Field / Production Notes", "Deliver before noon"})
        EXPECT_TRUE(english.contains(QString::fromUtf8(expected))) << expected << "\n" << english.toStdString();
    // Spaces are removed before the search because the text read back may have gaps around the
    // multiplication signs.
    EXPECT_TRUE(QString(english).remove(QLatin1Char(' ')).contains(QString::fromUtf8("a×b×h")));
    // U+2026 is the ellipsis that marks shortened text, as the long-notes test expects, so its
    // absence shows that the ordinary sample fits in full.
    EXPECT_FALSE(english.contains(QChar(0x2026))) << "nothing of the sample is cut";
    EXPECT_FALSE(english.contains(QStringLiteral("REVISED"))) << "revision 0 has no revised line";

    // German document texts around an English sheet layout.
    const QString german = test::pdfText(orderPdfSample(QStringLiteral("workshop-right-logo-only")).build());
    for (const char *expected : {"EDELSTAHL", "Blech- & Pfostenliste", "DICHTUNG", "ZUGELEMENTE", "ZUBEHÖR", "KUNDENDATEN", "REVISION-1",
                                 "Menge", "Einheit", "Customer", "STAINLESS STEEL MODULAR TANK"})
        EXPECT_TRUE(german.contains(QString::fromUtf8(expected))) << expected << "\n" << german.toStdString();

    const QString turkish = test::pdfText(orderPdfSample(QStringLiteral("workshop-stainless-tr-rev2")).build());
    for (const char *expected : {"REVİZE-2", "PASLANMAZ", "Sac ve Direk Listesi", "MÜŞTERİ BİLGİLERİ", "6 × 4 × 3 modül", "İZOMETRİK GÖRÜNÜM"})
        EXPECT_TRUE(turkish.contains(QString::fromUtf8(expected))) << expected << "\n" << turkish.toStdString();
}

// Upper-casing must follow the language of the label, not of the document. Turkish raises i to İ,
// so an English "Sheet weight" in a Turkish document would become "SHEET WEİGHT" under the
// document's rules. The reverse also matters: "Dikiş bilgisi" needs Turkish rules to keep its
// dots.
TEST(OrderWorkshopPdfDocument, SpecLabelsAreRaisedByTheRulesOfTheLanguageTheyAreWrittenIn)
{
    const struct {
        const char *document;
        const char *labels;
        const char *weightLabel;
        const char *expected;
    } cases[] = {{"tr", "en", "Sheet weight", "SHEET WEIGHT"},
                 {"en", "tr", "Sac ağırlığı", "SAC AĞIRLIĞI"},
                 {"tr", "tr", "Dikiş bilgisi", "DİKİŞ BİLGİSİ"},
                 {"de", "", "Sheet weight", "SHEET WEIGHT"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.document << " " << c.labels);
        OrderWorkshopPdfInput input = test::orderPdfSampleWorkshopInput(QString::fromLatin1(c.document), test::orderPdfSampleLayoutEn(false),
                                                                        false, 0, test::orderPdfSampleBranding(false, false));
        // Set after the sample input is made, so the label language can differ from the document
        // language given above.
        input.labelLanguage = QString::fromLatin1(c.labels);
        input.layout.totalSteelWeightLabel = QString::fromUtf8(c.weightLabel);
        const QString text = test::pdfText(OrderWorkshopPdfDocument::build(input));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.expected))) << text.toStdString();
    }
}

// Seal, tension and notes sections vanish when their data is empty, but the steel table keeps its
// title and column heads even with no rows. The accessory list is left filled to show that the
// remaining table moves up into the free space.
TEST(OrderWorkshopPdfDocument, EmptyListsLeaveOutTheirTablesButTheSteelTableKeepsItsHeader)
{
    OrderWorkshopPdfInput input = test::orderPdfSampleWorkshopInput(QStringLiteral("en"), test::orderPdfSampleLayoutEn(false), false, 0,
                                                                    test::orderPdfSampleBranding(false, false));
    input.layout.steelRows.clear();
    input.layout.sealRows.clear();
    input.layout.tensionRows.clear();
    // The notes are optional, so they are reset to absent rather than set to an empty text.
    input.layout.specialNotes.reset();
    const QByteArray pdf = OrderWorkshopPdfDocument::build(input);
    const QString text = test::pdfText(pdf);
    for (const char *expected : {"GALVANIZED", "Sheet & Pillar List", "Thickness", "ACCESSORIES", "Manhole 600 mm with lock 1 pcs"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
    // "Galvanized panel" occurs in the steel rows, so its absence shows the rows are gone while
    // the header, checked above, remains.
    for (const char *absent : {"Galvanized panel", "GASKET", "TENSION", "Deliver before noon"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(absent))) << absent;
    // The accessory table stands at the top of the right column, level with the drawing's title.
    EXPECT_NEAR(orderPdfWordTop(pdf, QStringLiteral("ACCESSORIES")), orderPdfWordTop(pdf, QStringLiteral("ISOMETRIC")), 1.5);
}

// Notes far longer than their space must be cut, not pushed over the margin or onto a second page.
// The start of the text has to survive and an ellipsis marks the cut. The bottom limit is strict
// here, without the half point of tolerance used elsewhere.
TEST(OrderWorkshopPdfDocument, NineThousandNineHundredAndNinetyNineCharactersOfNotesEndAboveTheMargin)
{
    const QByteArray pdf = orderPdfSample(QStringLiteral("workshop-notes-9999")).build();
    const QString text = test::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Check every bolt twice")));
    EXPECT_TRUE(text.contains(QChar(0x2026))) << "the notes lose their end to an ellipsis";
    EXPECT_LE(orderPdfLowestWordBottom(pdf), OrderPdfPage::kHeight - OrderPdfPage::kMarginY);
}

// Rows, unlike notes, may not be cut. The overlong content has to fit on one page with its last
// row still readable as text, and with its lowest word above the margin.
TEST(OrderPdfDocuments, ListsLongerThanThePageAreDrawnSmallerOnTheOnePage)
{
    OrderWorkshopPdfInput workshop = test::orderPdfSampleWorkshopInput(QStringLiteral("en"), test::orderPdfSampleLayoutWithRows(70), false, 0,
                                                                       test::orderPdfSampleBranding(true, true));
    OrderAccountingPdfInput accounting = test::orderPdfSampleAccountingInput(QStringLiteral("en"), QStringLiteral("USD"), 0, false,
                                                                             QStringLiteral("1 USD = 32.50 TL"), test::orderPdfSampleBranding(true, true));
    for (int index = 0; index < 40; ++index)
        accounting.display.tankAndCostRows.push_back({QStringLiteral("Cost line %1").arg(index), QStringLiteral("10.00 $")});
    // Both documents are built while this table is filled, before the loop starts, so an exception
    // from a build is not tagged with a case name.
    const struct {
        const char *name;
        QByteArray pdf;
        const char *lastRow;
    } cases[] = {{"workshop", OrderWorkshopPdfDocument::build(workshop), "(layer 17)"}, {"accounting", OrderAccountingPdfDocument::build(accounting), "Cost line 39"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(test::popplerOutput(QStringLiteral("pdfinfo"), c.pdf).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
        EXPECT_TRUE(test::pdfText(c.pdf).contains(QString::fromLatin1(c.lastRow))) << "no row is lost";
        EXPECT_LE(orderPdfLowestWordBottom(c.pdf), OrderPdfPage::kHeight - OrderPdfPage::kMarginY + 0.5);
    }
}

// A drawing that cannot be decoded stops the build with StateError; no sheet is produced with the
// picture silently left out.
TEST(OrderWorkshopPdfDocument, AnUndecodableDrawingFails)
{
    OrderWorkshopPdfInput input = test::orderPdfSampleWorkshopInput(QStringLiteral("en"), test::orderPdfSampleLayoutEn(false), false, 0,
                                                                    test::orderPdfSampleBranding(false, false));
    input.isometricPng = QByteArrayLiteral("not a picture");
    EXPECT_THROW(OrderWorkshopPdfDocument::build(input), StateError);
}

TEST(OrderAccountingPdfDocument, TheExchangeRateTextHasTwoDecimalsInTheDocumentLanguage)
{
    // The USD rate comes first and the EUR rate second. They differ, so a mix-up of the two would
    // show in the expected texts.
    const AccountingOfferExchangeRates rates{32.5, 35.1};
    // Rates are filled up to two decimals, so 32.5 reads 32.50 in English and 32,50 in Turkish and
    // German. TL needs no conversion and GBP has no rate here; both give no text rather than one
    // with a made-up value.
    const struct {
        const char *currency;
        const char *language;
        std::optional<QString> expected;
    } cases[] = {{"USD", "en", QStringLiteral("1 USD = 32.50 TL")}, {"USD", "tr", QStringLiteral("1 USD = 32,50 TL")},
                 {"USD", "de", QStringLiteral("1 USD = 32,50 TL")}, {"EUR", "en", QStringLiteral("1 EUR = 35.10 TL")},
                 {"EUR", "de", QStringLiteral("1 EUR = 35,10 TL")}, {"TL", "en", std::nullopt},
                 {"GBP", "en", std::nullopt}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.currency << " " << c.language);
        EXPECT_EQ(OrderAccountingPdfDocument::exchangeRateText(QString::fromLatin1(c.currency), rates, QString::fromLatin1(c.language)),
                  c.expected);
    }
}

// Expected texts such as "Payment Cash" and "Total 21,900.00 $" join a label with its value, so
// they also prove that the two stand together on the page and not merely somewhere on it.
TEST(OrderAccountingPdfDocument, PrintsTheSummaryTheCurrencyAndTheRows)
{
    const QString english = test::pdfText(orderPdfSample(QStringLiteral("accounting-usd-en")).build());
    for (const char *expected : {"Accounting Record", "1234", "12/17/2026", "Summary", "Company", "Mavi Su / Yapı", "Source Quote",
                                 "19A3F2C4B10", "Approved On", "ISOMETRIC VIEW", "Terms", "Payment Cash", "Offer Currency", "USD",
                                 "Exchange Rate", "1 USD = 32.50 TL", "Pricing", "Total 21,900.00 $", "Tank & Costs", "Total cost",
                                 "12,900.40 $", "Margin", "29.3%"})
        EXPECT_TRUE(english.contains(QString::fromUtf8(expected))) << expected << "\n" << english.toStdString();
    EXPECT_FALSE(english.contains(QStringLiteral("REVISED")));

    const QString turkish = test::pdfText(orderPdfSample(QStringLiteral("accounting-tl-tr-no-offer")).build());
    for (const char *expected : {"Muhasebe Kaydı", "17.12.2026", "Özet", "Teklif Para Birimi TL", "Koşullar", "Fiyatlandırma", "Depo ve Maliyetler"})
        EXPECT_TRUE(turkish.contains(QString::fromUtf8(expected))) << expected << "\n" << turkish.toStdString();
    // Guards the label as well as the value: without a rate text the whole row must go, not just
    // its right-hand side.
    EXPECT_FALSE(turkish.contains(QStringLiteral("Döviz Kuru"))) << "TL has no exchange-rate row";

    const QString german = test::pdfText(orderPdfSample(QStringLiteral("accounting-eur-de-rev3-vat-free")).build());
    for (const char *expected : {"Buchhaltungsbeleg", "REVISION-3", "Angebotswährung", "EUR", "Wechselkurs", "1 EUR = 35,10 TL", "Mehrwertsteuerfrei"})
        EXPECT_TRUE(german.contains(QString::fromUtf8(expected))) << expected << "\n" << german.toStdString();
}

// Terms, pricing and tank sections disappear together with their titles when their lists are
// empty. The currency card does not depend on those lists, so it must still be printed.
TEST(OrderAccountingPdfDocument, EmptyRowListsLeaveOutTheirSectionsButNotTheCurrencyCard)
{
    OrderAccountingPdfInput input = test::orderPdfSampleAccountingInput(QStringLiteral("en"), QStringLiteral("TL"), 0, false, std::nullopt,
                                                                        test::orderPdfSampleBranding(false, false));
    input.display.termsRows.clear();
    input.display.tankAndCostRows.clear();
    input.display.pricingRows.clear();
    const QString text = test::pdfText(OrderAccountingPdfDocument::build(input));
    // The phrase is expected twice in a row because the card's heading and the label of its row
    // have the same wording. TL follows directly, and with no rate text given there is no
    // exchange-rate row after it.
    EXPECT_TRUE(text.contains(QStringLiteral("Offer Currency Offer Currency TL"))) << text.toStdString();
    for (const char *absent : {"Terms", "Pricing", "Tank & Costs"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(absent))) << absent;
}

// Writes every sample and a PNG of it for a person to look at:
//   build/tests/quorvalin_tests --gtest_also_run_disabled_tests --gtest_filter='OrderPdfSamples.*'
// The folder is $QUORVALIN_ORDER_PDF_SAMPLES, else /tmp/order-pdf-samples.
TEST(OrderPdfSamples, DISABLED_WriteForReview)
{
    const QString folder = qEnvironmentVariableIsSet("QUORVALIN_ORDER_PDF_SAMPLES") ? qEnvironmentVariable("QUORVALIN_ORDER_PDF_SAMPLES")
                                                                                      : QStringLiteral("/tmp/order-pdf-samples");
    // mkpath also creates missing parent folders and succeeds when the folder is already there, so
    // repeated runs work and overwrite the earlier files.
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const test::OrderPdfSample &sample : test::orderPdfSamples()) {
        const QString path = folder + QLatin1Char('/') + sample.name + QStringLiteral(".pdf");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(sample.build());
        // Closing flushes the buffered bytes to disk. It has to happen before pdftoppm opens the
        // same path, or the tool could read an incomplete file.
        file.close();
        // Renders at 110 dpi and waits for the tool to finish before the next sample. With
        // -singlefile the output gets no page number, so the picture is named after the sample,
        // next to its PDF; pdftoppm adds the .png ending itself.
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("110"), QStringLiteral("-png"),
                                                       QStringLiteral("-singlefile"), path, folder + QLatin1Char('/') + sample.name});
    }
}

} // namespace
} // namespace quorvalin
