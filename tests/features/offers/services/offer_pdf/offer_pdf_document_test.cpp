/*
 * Builds complete offer PDFs with OfferPdfDocument::build and reads them back through poppler's
 * command-line tools. The parameterized suite checks page size, fonts and the place of the
 * signatures for each named sample; the text tests then look for amounts, labels and notes on the
 * page. The last groups change a payload to separate input that must throw, such as a bad font or
 * a missing drawing, from input that must still give a page, such as a broken logo or an unknown
 * currency. The checks are on the printed result, so drawing code may change as long as the page
 * does not.
 */
#include "features/offers/services/offer_pdf/offer_pdf_document.h"

#include "features/calculator/widgets/tank_isometric_png_renderer.h"
#include "features/offers/services/offer_pdf_preparation.h"
#include "platform/errors/state_error.h"
#include "support/offer_pdf_samples.h"
#include "support/poppler_output.h"

#include <QDir>
#include <QFontDatabase>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

QString docTestInfo(const QByteArray &pdf)
{
    return test::popplerOutput(QStringLiteral("pdfinfo"), pdf);
}

// pdffonts prints two heading lines and then one row per font; the checks on its output depend on
// that layout.
QString docTestFonts(const QByteArray &pdf)
{
    return test::popplerOutput(QStringLiteral("pdffonts"), pdf);
}

QString docTestText(const QByteArray &pdf)
{
    return test::pdfText(pdf);
}

// Finds a sample by its exact name. An unknown name is reported with ADD_FAILURE, which does not
// stop the test, so a default sample is returned and the caller carries on with it.
test::OfferPdfSample docTestSample(const QString &name)
{
    for (const test::OfferPdfSample &sample : test::offerPdfSamples())
        if (sample.name == name)
            return sample;
    ADD_FAILURE() << "no sample " << name.toStdString();
    return {};
}

class OfferPdfDocumentTest : public ::testing::TestWithParam<const char *> {};

TEST_P(OfferPdfDocumentTest, IsOneA4PageWithOnlyTheTwoInterFontsEmbedded)
{
    const QByteArray pdf = OfferPdfDocument::build(docTestSample(QString::fromLatin1(GetParam())).payload);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    const QString info = docTestInfo(pdf);
    // The newline after the 1 matters: without it, a count of 10 to 19 pages would match too.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();

    // Skips the column titles and the line of dashes under them.
    const QStringList fontLines = docTestFonts(pdf).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QStringList names;
    for (const QString &line : fontLines) {
        // Takes the first column and drops the tag that a subset font carries before a plus sign,
        // so ABCDEF+Inter-Bold becomes Inter-Bold. A name without a plus stays whole.
        const QString name = line.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('+'), -1);
        if (!names.contains(name))
            names.append(name);
        // Read from the right, a row ends in the object number and generation, preceded by the
        // columns for embedded, subset and Unicode map. "yes yes no 8 0" passes; "no yes yes 8 0"
        // does not, because the yes has to stand three columns before the numbers.
        EXPECT_TRUE(line.contains(QRegularExpression(QStringLiteral("\\byes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$"))))
            << "not embedded: " << line.toStdString();
    }
    // The order in which the fonts are listed is not part of the check.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Inter-Bold"), QStringLiteral("Inter-Regular")}));
}

// With -bbox, pdftotext gives each word's box in points measured from the top of the page, so a
// larger y is further down.
TEST_P(OfferPdfDocumentTest, KeepsTheSignaturesAtTheFoot)
{
    const QByteArray pdf = OfferPdfDocument::build(docTestSample(QString::fromLatin1(GetParam())).payload);
    // The last words on the page are the two signature columns.
    const QString bbox = test::popplerOutput(QStringLiteral("pdftotext"), pdf, {QStringLiteral("-bbox")});
    // Captures the top, the bottom and the text of each word, in that order.
    const QRegularExpression word(QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" "
                                                 "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    // Stays negative if no seller heading is found, which the ASSERT after the loop catches.
    double sellerBottom = -1;
    double lowest = 0;
    for (auto match = word.globalMatch(bbox); match.hasNext();) {
        const auto found = match.next();
        lowest = std::max(lowest, found.captured(2).toDouble());
        const QString text = found.captured(3);
        // The match is case-sensitive, so "Seller" in the contract articles does not count. If the
        // heading is met more than once, the last one wins. VERKÄUFER is searched for within the
        // word, and the buyer's KÄUFER does not contain it.
        if (text == QLatin1String("SELLER") || text == QLatin1String("SATICI") || text.contains(QStringLiteral("VERKÄUFER")))
            sellerBottom = found.captured(2).toDouble();
    }
    ASSERT_GT(sellerBottom, 0) << bbox.left(400).toStdString();
    // Under the signature texts: the 35 pt signature space, the 26 pt gap and the 34 pt margin,
    // a little less on a page drawn smaller to fit; a few points of slack for the glyph boxes.
    EXPECT_GT(sellerBottom, 841.89 - 34 - 26 - 35 - 40);
    // In numbers, the seller heading has to end below y = 706.89, and no word on the page may
    // reach y = 759.04. The factor 0.85 allows for a page drawn smaller.
    EXPECT_LT(lowest, 841.89 - 34 - 0.85 * (26 + 35) + 3);
}

// These names are looked up by docTestSample and have to match the samples exactly. Each one runs
// through both tests above.
INSTANTIATE_TEST_SUITE_P(Samples, OfferPdfDocumentTest,
                         ::testing::Values("tl-turkish", "usd-english-stainless", "eur-german-vat-free",
                                           "revision-operational-cost", "no-profile", "stress"));

// The amounts belong together: 18% of 12,000.00 is 2,160.00, which makes 14,160.00. That total has
// to appear again inside the payment sentence of the first article.
TEST(OfferPdfDocumentTextTest, EnglishUsdOfferPrintsItsAmountsLabelsAndNotes)
{
    const QString text = docTestText(OfferPdfDocument::build(docTestSample(QStringLiteral("usd-english-stainless")).payload));
    for (const QString &expected :
         {QStringLiteral("Quorvalin Tank Systems"),
          QStringLiteral("Organize Sanayi Bölgesi 12. Cadde No: 4 Kemalpaşa / İzmir"), QStringLiteral("VAT (18%)"),
          QStringLiteral("12,000.00 $"), QStringLiteral("14,160.00 $"), QStringLiteral("2,160.00 $"),
          QStringLiteral("STAINLESS MODULAR WATER TANK"), QStringLiteral("AISI 304 Stainless Steel"),
          QStringLiteral("Volume: 45.50 m³"), QStringLiteral("GULF WATER PROJECTS LLC"), QStringLiteral("05.03.2026"),
          QStringLiteral("NO 19A3F2C4B10"), QStringLiteral("* On the offer date, the USD selling rate: 38.42 TL."),
          QStringLiteral("* For sales in foreign currency, the TCMB exchange rate on the date of payment will be based."),
          QStringLiteral("Tier 4"), QStringLiteral("Tier 1"), QStringLiteral("1.5 mm"), QStringLiteral("SHIPPING INCLUDED"),
          QStringLiteral("PLASTIC BASE INCLUDED"), QStringLiteral("Climbing Ladder"),
          QStringLiteral("grand total of 14,160.00 $ including VAT in the form of 50% advance, 50% on delivery."),
          QStringLiteral("İzmir Courts"), QStringLiteral("NOTE: Delivery to the site by crane truck")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // The default title belongs to an offer without a company profile; here the company name takes
    // its place.
    EXPECT_FALSE(text.contains(QStringLiteral("QUOTATION / SALES AGREEMENT")));
    // In the header and under the seller's signature.
    EXPECT_EQ(text.count(QStringLiteral("Quorvalin Tank Systems")), 2);
}

// VAT of 20% on 300.000,00 is 60.000,00, giving 360.000,00. Names and places must be upper-cased
// by the Turkish rule, as in DEMİR with its dotted İ.
TEST(OfferPdfDocumentTextTest, TurkishTlOfferHasUpperCaseDottedCapitalsAndNoCurrencyNotes)
{
    const QString text = docTestText(OfferPdfDocument::build(docTestSample(QStringLiteral("tl-turkish")).payload));
    for (const QString &expected :
         {QStringLiteral("İSTANBUL SU SİSTEMLERİ A.Ş."), QStringLiteral("KADIKÖY, İSTANBUL"), QStringLiteral("K.D.V. (%20)"),
          QStringLiteral("100.000,00 ₺"), QStringLiteral("300.000,00 ₺"), QStringLiteral("360.000,00 ₺"),
          QStringLiteral("60.000,00 ₺"), QStringLiteral("GALVANİZ MODÜLER SU DEPOSU"), QStringLiteral("Ön Galvanizli Çelik"),
          QStringLiteral("Peşin şeklinde"), QStringLiteral("MEHMET DEMİR"), QStringLiteral("2,5 mm")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // An offer in lira needs no exchange rate, so the central bank note must be absent. The
    // heading NOT: must not stand there without a note.
    EXPECT_FALSE(text.contains(QStringLiteral("TCMB")));
    EXPECT_FALSE(text.contains(QStringLiteral("NOT:")));
}

TEST(OfferPdfDocumentTextTest, GermanVatFreeOfferShowsNoVatLinesAndTheExcludedServices)
{
    const QString text = docTestText(OfferPdfDocument::build(docTestSample(QStringLiteral("eur-german-vat-free")).payload));
    for (const QString &expected : {QStringLiteral("9.500,00 €"), QStringLiteral("VERSAND NICHT INBEGRIFFEN"),
                                    QStringLiteral("MONTAGE NICHT INBEGRIFFEN"), QStringLiteral("in Form von Überweisung"),
                                    QStringLiteral("Quorvalin GmbH"), QStringLiteral("ab Werk")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // With no VAT a subtotal line has no use, and with assembly excluded the description must not
    // promise installation on site.
    for (const QString &absent : {QStringLiteral("MwSt."), QStringLiteral("ZWISCHENSUMME"), QStringLiteral("Montage vor Ort")})
        EXPECT_FALSE(text.contains(absent)) << absent.toStdString() << "\n" << text.toStdString();
}

TEST(OfferPdfDocumentTextTest, RevisionWithCustomerBorneCostPrintsItsRowAndBillableTotals)
{
    // The cost is stored with VAT and printed without: 12,000 / 1.20 = 10,000. It raises the
    // subtotal to 110,000, the VAT at 20% to 22,000 and the total to 132,000.
    const QString text =
        docTestText(OfferPdfDocument::build(docTestSample(QStringLiteral("revision-operational-cost")).payload));
    // 12,000 with VAT is 10,000 without at 20 %.
    for (const QString &expected :
         {QStringLiteral("REVISED-2"), QStringLiteral("OPERATIONAL COSTS"),
          QStringLiteral("OPERATIONAL COSTS Shipping and assembly labor (original order)"),
          QStringLiteral("1 Pcs 10,000.00 ₺ 10,000.00 ₺"),
          QStringLiteral("110,000.00 ₺"), QStringLiteral("132,000.00 ₺"), QStringLiteral("22,000.00 ₺")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

TEST(OfferPdfDocumentTextTest, NoProfileShowsTheDefaultTitleAndNoSellerName)
{
    const QString text = docTestText(OfferPdfDocument::build(docTestSample(QStringLiteral("no-profile")).payload));
    EXPECT_TRUE(text.contains(QStringLiteral("QUOTATION / SALES AGREEMENT"))) << text.toStdString();
    // The two signature columns may be read line by line or column by column, so both orders are
    // accepted. Requiring the text to end there also shows that no seller name follows.
    EXPECT_TRUE(text.endsWith(QStringLiteral("BUYER SELLER STAMP / SIGNATURE")) ||
                text.endsWith(QStringLiteral("BUYER STAMP / SIGNATURE SELLER")))
        << text.right(200).toStdString();
    // An empty jurisdiction city leaves the article beginning with a blank.
    EXPECT_TRUE(text.contains(QStringLiteral("ARTICLE 3 - JURISDICTION Courts and Execution Offices")))
        << text.toStdString();
}

TEST(OfferPdfDocumentTextTest, StressOfferCutsItsLongTextsWithAnEllipsis)
{
    const test::OfferPdfSample sample = docTestSample(QStringLiteral("stress"));
    const QString text = docTestText(OfferPdfDocument::build(sample.payload));
    // U+2026 is the single ellipsis character; three typed dots would not be counted.
    EXPECT_GE(text.count(QChar(0x2026)), 3) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("SÖZLEŞME ŞARTLARI")));
    EXPECT_TRUE(text.contains(QStringLiteral("REVİZE-12")));
}

// Inter has no emoji and the PDF embeds no other font: a character without a glyph is printed
// as a visible replacement, never as an empty gap.
TEST(OfferPdfDocumentTextTest, CharactersWithoutAGlyphInInterPrintAsAReplacement)
{
    // The emoji is a surrogate pair, two QChars in UTF-16, yet the expected text has one question
    // mark for it. It is put in two fields, hence at least two hits below, and the search ignores
    // case because names may be printed in capitals.
    Offer::Fields fields = test::offerPdfBaseOffer().fields();
    fields.customerTitle = QStringLiteral("Ali \U0001F600 Kaya");
    fields.contactName = QStringLiteral("Ali \U0001F600 Kaya");
    const QByteArray pdf = OfferPdfDocument::build(test::offerPdfPayload(Offer(std::move(fields)), QStringLiteral("en")));
    const QString text = docTestText(pdf);
    EXPECT_GE(text.count(QStringLiteral("Ali ? Kaya"), Qt::CaseInsensitive), 2) << text.toStdString();
    // The blanks around the emoji would collapse into this text if the character were simply
    // dropped.
    EXPECT_FALSE(text.contains(QStringLiteral("Ali Kaya"), Qt::CaseInsensitive)) << text.toStdString();
    const QString fonts = docTestFonts(pdf);
    EXPECT_EQ(fonts.count(QStringLiteral("Inter-")), 2) << fonts.toStdString();
}

// Fonts added here stay registered with the application, since nothing removes them, so tests that
// run later in the same process see them too. addApplicationFontFromData returns -1 for data it
// cannot load, hence the check for at least 0.
TEST(OfferPdfDocumentFontTest, EmbedsThePayloadFontsEvenWithOtherInterFacesInstalled)
{
    // The application installs more Inter faces of the same family for its screens.
    for (const char *face : {"Inter-Light.ttf", "Inter-Medium.ttf", "Inter-SemiBold.ttf"})
        ASSERT_GE(QFontDatabase::addApplicationFontFromData(
                      test::offerPdfAssetBytes(QStringLiteral("fonts/") + QString::fromLatin1(face))),
                  0);
    const QByteArray pdf = OfferPdfDocument::build(docTestSample(QStringLiteral("tl-turkish")).payload);
    const QString fonts = docTestFonts(pdf);
    EXPECT_TRUE(fonts.contains(QStringLiteral("Inter-Regular"))) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("Inter-Bold"))) << fonts.toStdString();
    for (const QString &other : {QStringLiteral("Inter-Light"), QStringLiteral("Inter-Medium"), QStringLiteral("Inter-SemiBold")})
        EXPECT_FALSE(fonts.contains(other)) << fonts.toStdString();
}

// Each copy of the good payload has exactly one defect, so the error can only come from that one.
// Bytes that are no font, an empty font and a null image all have to throw instead of giving an
// incomplete page.
TEST(OfferPdfDocumentFailureTest, FontsThatAreNotFontsAndAMissingDrawingFail)
{
    const OfferPdfPayload good = test::offerPdfPayload(test::offerPdfBaseOffer(), QStringLiteral("en"));
    OfferPdfPayload badFont = good;
    badFont.boldFont = QByteArray("not a font");
    EXPECT_THROW(OfferPdfDocument::build(badFont), StateError);
    OfferPdfPayload noFont = good;
    noFont.regularFont.clear();
    EXPECT_THROW(OfferPdfDocument::build(noFont), StateError);
    OfferPdfPayload noDrawing = good;
    noDrawing.isometric = QImage();
    EXPECT_THROW(OfferPdfDocument::build(noDrawing), StateError);
}

TEST(OfferPdfDocumentImageTest, TheDrawingIsEmbeddedOnceWithItsOwnPixels)
{
    OfferPdfPayload payload = test::offerPdfPayload(test::offerPdfBaseOffer(), QStringLiteral("en"));
    payload.isometric = TankIsometricPngRenderer::renderImage(2, 3, 2, OfferPdfPreparation::isometricOptions());
    // The drawing is square, so its width stands for both sides in the pattern below.
    const QString side = QString::number(payload.isometric.width());
    const QString list = test::popplerOutput(QStringLiteral("pdfimages"), OfferPdfDocument::build(payload),
                                             {QStringLiteral("-list")});
    // page num type width height color comp bpc enc ...: one picture of the drawing's size, in colour.
    const QRegularExpression drawing(QStringLiteral("^\\s*1\\s+\\d+\\s+image\\s+%1\\s+%1\\s+rgb\\s").arg(side),
                                     QRegularExpression::MultilineOption);
    // Masks are listed under a type of their own, so they do not match "image". A drawing embedded
    // twice would count 2, and one resampled to another size would count 0.
    EXPECT_EQ(list.count(drawing), 1) << list.toStdString();
}

// Unlike the fonts and the drawing, a logo is optional. The left one has bytes that do not decode
// and the right one is empty, and the page must still be built.
TEST(OfferPdfDocumentFailureTest, LogosThatDoNotDecodeAreLeftOut)
{
    OfferPdfPayload payload = test::offerPdfPayload(test::offerPdfBaseOffer(), QStringLiteral("en"));
    payload.branding.leftLogo = QByteArray("not an image");
    payload.branding.rightLogo = QByteArray();
    const QByteArray pdf = OfferPdfDocument::build(payload);
    const QString text = docTestText(pdf);
    // Bytes that are there (even bad ones) make the header a branded one, without a title.
    EXPECT_FALSE(text.contains(QStringLiteral("QUOTATION / SALES AGREEMENT")));
    EXPECT_TRUE(docTestInfo(pdf).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
}

// Neither the currency GBP nor the language code xx may make build throw. Only the page count is
// checked, so the text printed in this case is left open.
TEST(OfferPdfDocumentFailureTest, AnUnknownCurrencyAndEmptyTextsStillGiveOnePage)
{
    Offer::Fields fields;
    fields.currency = QStringLiteral("GBP");
    fields.paymentType.clear();
    OfferPdfPayload payload = test::offerPdfPayload(Offer(fields), QStringLiteral("xx"));
    const QByteArray pdf = OfferPdfDocument::build(payload);
    EXPECT_TRUE(docTestInfo(pdf).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
}

} // namespace
} // namespace quorvalin
