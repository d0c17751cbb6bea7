/*
 * Checks the wording that OfferPdfContent produces for the offer document, without building a PDF.
 * Each function takes stored offer values or ready formatted strings plus a language code and
 * returns finished text, so the tests compare whole strings in English, Turkish and German. Two
 * parameterized suites cover the branching parts, the material words and the first contract
 * article; single tests cover the rest. Because punctuation and blanks are part of the comparison,
 * a change of wording has to be made here as well.
 */
#include "features/offers/services/offer_pdf/offer_pdf_content.h"

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

// The literals hold UTF-8 text such as Ç and Ö, so the test converts them with fromUtf8;
// fromLatin1 would garble them.
struct MaterialCase {
    const char *material;
    const char *title;
    const char *materialLabel;
};

class OfferPdfMaterialTest : public ::testing::TestWithParam<MaterialCase> {};

// Title and label are worked out separately from the same stored text, so one material can give a
// stainless title and a pregalvanized label.
TEST_P(OfferPdfMaterialTest, TitleAndMaterialLabelFollowTheStoredMaterial)
{
    const MaterialCase &c = GetParam();
    const QString material = QString::fromUtf8(c.material);
    EXPECT_EQ(OfferPdfContent::productTitle(material, QStringLiteral("en")), QString::fromUtf8(c.title));
    EXPECT_EQ(OfferPdfContent::localizedMaterial(material, QStringLiteral("en")), QString::fromUtf8(c.materialLabel));
}

// The first four rows word the same steel in different ways and agree on title and label. A bare
// "paslanmaz" or "STAINLESS" is enough for the title but not for the label. Empty text falls back
// to galvanized in both.
INSTANTIATE_TEST_SUITE_P(
    Materials, OfferPdfMaterialTest,
    ::testing::Values(
        MaterialCase{"AISI 304 Paslanmaz Sac", "STAINLESS MODULAR WATER TANK", "AISI 304 Stainless Steel"},
        MaterialCase{"AISI 304 Paslanmaz Çelik", "STAINLESS MODULAR WATER TANK", "AISI 304 Stainless Steel"},
        MaterialCase{"AISI 304 Stainless Steel", "STAINLESS MODULAR WATER TANK", "AISI 304 Stainless Steel"},
        MaterialCase{"AISI 304 Edelstahl", "STAINLESS MODULAR WATER TANK", "AISI 304 Stainless Steel"},
        // Words the app never writes: the title's test is wider than the label's.
        MaterialCase{"Edelstahl Tank", "STAINLESS MODULAR WATER TANK", "Pregalvanized Steel"},
        MaterialCase{"paslanmaz", "STAINLESS MODULAR WATER TANK", "Pregalvanized Steel"},
        MaterialCase{"STAINLESS", "STAINLESS MODULAR WATER TANK", "Pregalvanized Steel"},
        MaterialCase{"Ön Galvanizli Çelik", "GALVANIZED MODULAR WATER TANK", "Pregalvanized Steel"},
        MaterialCase{"Pregalvanized Steel", "GALVANIZED MODULAR WATER TANK", "Pregalvanized Steel"},
        MaterialCase{"", "GALVANIZED MODULAR WATER TANK", "Pregalvanized Steel"}));

// The language of the stored text does not matter: English input comes out in Turkish, and Turkish
// input gives a German title.
TEST(OfferPdfContentTest, MaterialIsWordedInTheDocumentLanguage)
{
    EXPECT_EQ(OfferPdfContent::localizedMaterial(QStringLiteral("AISI 304 Stainless Steel"), QStringLiteral("tr")),
              QStringLiteral("AISI 304 Paslanmaz Çelik"));
    EXPECT_EQ(OfferPdfContent::productTitle(QStringLiteral("Ön Galvanizli Çelik"), QStringLiteral("de")),
              QStringLiteral("MODULARER WASSERTANK AUS VERZINKTEM STAHL"));
}

// Assembly counts as included unless the offer excludes it, so the default fields give the long
// form. When the last part goes, its separator goes with it. The volume arrives already formatted
// and is printed as given.
TEST(OfferPdfContentTest, DescriptionEndsWithInstallationOnlyWhenAssemblyIsIncluded)
{
    Offer::Fields fields;
    fields.material = QStringLiteral("Pregalvanized Steel");
    EXPECT_EQ(OfferPdfContent::productDescription(Offer(fields), QStringLiteral("26.25 m³"), QStringLiteral("en")),
              QStringLiteral("Volume: 26.25 m³ | Pregalvanized Steel | EPDM Rubber Gasket | Fully Bolted Construction | "
                             "On-site Installation"));
    fields.isAssemblyExcluded = true;
    EXPECT_EQ(OfferPdfContent::productDescription(Offer(fields), QStringLiteral("26.25 m³"), QStringLiteral("en")),
              QStringLiteral("Volume: 26.25 m³ | Pregalvanized Steel | EPDM Rubber Gasket | Fully Bolted Construction"));
}

// The name is used as the suffix of the generated test's name, so it must be unique within the
// suite and hold only letters, digits and underscores.
struct ArticleCase {
    const char *name;
    const char *language;
    bool vatFree;
    bool shippingExcluded;
    const char *paymentType;
    const char *expected;
};

class OfferPdfArticleOneTest : public ::testing::TestWithParam<ArticleCase> {};

// The total is inserted exactly as passed in. That is why 1.000,00 ₺ keeps its Turkish separators
// in the English and German articles too.
TEST_P(OfferPdfArticleOneTest, FillsTotalVatAndPayment)
{
    const ArticleCase &c = GetParam();
    Offer::Fields fields;
    fields.isVatFree = c.vatFree;
    fields.isShippingExcluded = c.shippingExcluded;
    fields.paymentType = QString::fromUtf8(c.paymentType);
    EXPECT_EQ(OfferPdfContent::m1Text(Offer(fields), QStringLiteral("1.000,00 ₺"), QString::fromLatin1(c.language)),
              QString::fromUtf8(c.expected));
}

// The two flags act independently. Excluded shipping replaces the opening sentences with the
// ex-works ones, and a VAT-free offer loses "including VAT", "KDV dahil" or "inkl. MwSt.". The
// payment type goes in with its stored capitals. A payment type of blanks counts as none, and "in
// the form of" then disappears along with it.
INSTANTIATE_TEST_SUITE_P(
    Languages, OfferPdfArticleOneTest,
    ::testing::Values(
        ArticleCase{"en", "en", false, false, "Cash",
                    "The Seller shall deliver the product to the Buyer's address within 30 business days. Shipping cost "
                    "belongs to the Seller. The Buyer accepts and undertakes to pay the grand total of 1.000,00 ₺ "
                    "including VAT in the form of Cash."},
        ArticleCase{"en_vat_free_ex_works", "en", true, true, "Cash",
                    "The product subject to the contract is ex-works. The shipping cost belongs to the buyer. The Buyer "
                    "accepts and undertakes to pay the grand total of 1.000,00 ₺ in the form of Cash."},
        ArticleCase{"tr", "tr", false, false, "Havale",
                    "Satıcı, ürünü 30 iş günü içinde Alıcı'nın adresine teslim edecektir. Nakliye bedeli Satıcı'ya "
                    "aittir. Alıcı, KDV dahil 1.000,00 ₺ tutarındaki genel toplamı Havale şeklinde ödemeyi kabul ve "
                    "taahhüt eder."},
        ArticleCase{"tr_vat_free", "tr", true, false, "Havale",
                    "Satıcı, ürünü 30 iş günü içinde Alıcı'nın adresine teslim edecektir. Nakliye bedeli Satıcı'ya "
                    "aittir. Alıcı, 1.000,00 ₺ tutarındaki genel toplamı Havale şeklinde ödemeyi kabul ve taahhüt eder."},
        ArticleCase{"tr_ex_works", "tr", false, true, "SİPARİŞTE PEŞİN OLARAK",
                    "Sözleşme konusu ürün fabrika teslimidir. Nakliye bedeli Alıcı'ya aittir. Alıcı, KDV dahil 1.000,00 ₺ "
                    "tutarındaki genel toplamı SİPARİŞTE PEŞİN OLARAK şeklinde ödemeyi kabul ve taahhüt eder."},
        ArticleCase{"de", "de", false, false, "Überweisung",
                    "Der Verkäufer liefert das Produkt innerhalb von 30 Werktagen an die Adresse des Käufers. Die "
                    "Versandkosten trägt der Verkäufer. Der Käufer verpflichtet sich, den Gesamtbetrag von 1.000,00 ₺ "
                    "inkl. MwSt. in Form von Überweisung zu zahlen."},
        ArticleCase{"de_vat_free_ex_works", "de", true, true, "Überweisung",
                    "Das Vertragsprodukt wird ab Werk geliefert. Die Versandkosten trägt der Käufer. Der Käufer "
                    "verpflichtet sich, den Gesamtbetrag von 1.000,00 ₺ in Form von Überweisung zu zahlen."},
        // Without a payment type the article keeps its own phrase.
        ArticleCase{"en_no_payment", "en", false, false, "  ",
                    "The Seller shall deliver the product to the Buyer's address within 30 business days. Shipping cost "
                    "belongs to the Seller. The Buyer accepts and undertakes to pay the grand total of 1.000,00 ₺ "
                    "including VAT IN ADVANCE UPON ORDER."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(OfferPdfContentTest, ArticleThreeTakesTheCityAndTheDate)
{
    EXPECT_EQ(OfferPdfContent::m3Text(QStringLiteral("İzmir"), QStringLiteral("05.03.2026"), QStringLiteral("en")),
              QStringLiteral("İzmir Courts and Execution Offices are authorized for any disputes. This contract was "
                             "read and signed by the parties on 05.03.2026."));
    // An empty city is not replaced by anything, so the blank that follows it becomes the first
    // character. The document test for the offer without a profile expects the same text on the
    // page.
    EXPECT_TRUE(OfferPdfContent::m3Text(QString(), QStringLiteral("05.03.2026"), QStringLiteral("en"))
                    .startsWith(QStringLiteral(" Courts and Execution Offices")));
}

TEST(OfferPdfContentTest, RevisedLabelCarriesTheRevisionNumberInCapitals)
{
    Offer::Fields fields;
    fields.isRevision = true;
    fields.revisionNumber = 3;
    // The Turkish label needs the dotted İ. Upper-casing "i" without the Turkish rule gives a
    // plain I, and the comparison would fail.
    EXPECT_EQ(OfferPdfContent::revisedLabel(Offer(fields), QStringLiteral("tr")), QStringLiteral("REVİZE-3"));
    EXPECT_EQ(OfferPdfContent::revisedLabel(Offer(fields), QStringLiteral("en")), QStringLiteral("REVISED-3"));
    EXPECT_EQ(OfferPdfContent::revisedLabel(Offer(fields), QStringLiteral("de")), QStringLiteral("REVISION-3"));
}

// Tier thicknesses are passed from the bottom up and printed from the top down. In {3, 2.5, 2,
// 1.5} the first value, 3, belongs to Tier 1 and so lands just above the floor, while 1.5 becomes
// Tier 4 under the roof.
TEST(OfferPdfContentTest, ThicknessRowsRunFromTheRoofDownToTheFloor)
{
    using Row = OfferPdfContent::ThicknessRow;
    EXPECT_EQ(OfferPdfContent::thicknessRows(1.5, {3, 2.5, 2, 1.5}, 4, QStringLiteral("en")),
              (QList<Row>{{QStringLiteral("Roof"), 1.5},
                          {QStringLiteral("Tier 4"), 1.5},
                          {QStringLiteral("Tier 3"), 2},
                          {QStringLiteral("Tier 2"), 2.5},
                          {QStringLiteral("Tier 1"), 3},
                          {QStringLiteral("Floor"), 4}}));
    // A tank without tiers still gets its roof and floor rows.
    EXPECT_EQ(OfferPdfContent::thicknessRows(1.5, {}, 3, QStringLiteral("tr")),
              (QList<Row>{{QStringLiteral("Tavan"), 1.5}, {QStringLiteral("Taban"), 3}}));
    // Row 0 is the roof, so the single tier is at index 1. Turkish puts the number before the
    // word.
    EXPECT_EQ(OfferPdfContent::thicknessRows(1, {2}, 3, QStringLiteral("tr")).at(1).label, QStringLiteral("1. Kat"));
}

TEST(OfferPdfContentTest, ThicknessHasOneDecimalInTheLanguage)
{
    EXPECT_EQ(OfferPdfContent::formatThickness(2, QStringLiteral("en")), QStringLiteral("2.0 mm"));
    EXPECT_EQ(OfferPdfContent::formatThickness(2, QStringLiteral("tr")), QStringLiteral("2,0 mm"));
    EXPECT_EQ(OfferPdfContent::formatThickness(2, QStringLiteral("de")), QStringLiteral("2,0 mm"));
    // 2.25 is exact in binary, so this is a true tie. It has to round up to 2.3; rounding half to
    // even would give 2.2.
    EXPECT_EQ(OfferPdfContent::formatThickness(2.25, QStringLiteral("en")), QStringLiteral("2.3 mm"));
}

TEST(OfferPdfContentTest, FittingsNameTheLadderOnlyWhenOneIsNeeded)
{
    EXPECT_TRUE(OfferPdfContent::fittingsText(true, QStringLiteral("en")).contains(QStringLiteral("Climbing Ladder")));
    // Looks for the shorter word, so a ladder mentioned in any other phrase would fail as well.
    EXPECT_FALSE(OfferPdfContent::fittingsText(false, QStringLiteral("en")).contains(QStringLiteral("Ladder")));
}

} // namespace
} // namespace quorvalin
