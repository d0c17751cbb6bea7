/*
 * Checks the wording and number style of the offer PDF, which depend on the language passed to
 * each call. Table texts and the VAT label treat an unknown language differently: the table gives
 * an empty string, while the label takes the English form. Prices have a fallback of their own,
 * for the currency sign. The parameterised cases cover the VAT labels and the prices; the plain
 * tests cover lookup, upper-casing and dates.
 */
#include "features/offers/services/offer_pdf/offer_pdf_texts.h"

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

// The rate is a percentage, so 18 means 18 %, and it may have a fraction.
struct VatLabelCase {
    const char *language;
    double rate;
    const char *expected;
};

class OfferPdfVatLabelTest : public ::testing::TestWithParam<VatLabelCase> {};

// The key "vat" is special in localTranslate: the label is built from the rate argument, so a
// changed VAT rate needs no new table entry. The position of the percent sign depends on the
// language, and 19.6 is shown as the whole number 20.
TEST_P(OfferPdfVatLabelTest, BuildsTheLabelFromTheRateNotFromTheTable)
{
    const VatLabelCase &c = GetParam();
    EXPECT_EQ(OfferPdfTexts::localTranslate(QStringLiteral("vat"), QString::fromLatin1(c.language), c.rate),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Languages, OfferPdfVatLabelTest,
                         ::testing::Values(VatLabelCase{"tr", 18, "K.D.V. (%18)"}, VatLabelCase{"en", 18, "VAT (18%)"},
                                           VatLabelCase{"de", 18, "MwSt. (18 %)"}, VatLabelCase{"tr", 20, "K.D.V. (%20)"},
                                           VatLabelCase{"en", 20, "VAT (20%)"}, VatLabelCase{"de", 20, "MwSt. (20 %)"},
                                           VatLabelCase{"en", 19.6, "VAT (20%)"}, VatLabelCase{"en", 0, "VAT (0%)"},
                                           VatLabelCase{"fr", 8, "VAT (8%)"}),
                         [](const auto &info) {
                             // Test names must be unique and may not contain a dot. Multiplying by
                             // ten keeps the fraction apart: 19.6 gives en_196 and 20 gives
                             // en_200, though both print "VAT (20%)".
                             return std::string(info.param.language) + "_" + std::to_string(int(info.param.rate * 10));
                         });

// An unknown key and an unknown language both give an empty string, not the key itself and not the
// English text, so a misspelt key leaves a gap on the page rather than an error.
TEST(OfferPdfTextsTest, TranslatesUnderTheGivenLanguageWithoutFallback)
{
    EXPECT_EQ(OfferPdfTexts::pdfTranslate(QStringLiteral("pdf_customer"), QStringLiteral("en")), QStringLiteral("Company"));
    EXPECT_EQ(OfferPdfTexts::pdfTranslate(QStringLiteral("pdf_customer"), QStringLiteral("tr")), QStringLiteral("Firma"));
    EXPECT_EQ(OfferPdfTexts::pdfTranslate(QStringLiteral("pdf_no_such_key"), QStringLiteral("en")), QString());
    EXPECT_EQ(OfferPdfTexts::pdfTranslate(QStringLiteral("pdf_customer"), QStringLiteral("fr")), QString());
    // Other keys get the "pdf_" prefix.
    EXPECT_EQ(OfferPdfTexts::localTranslate(QStringLiteral("share_tooltip"), QStringLiteral("de"), 20),
              QStringLiteral("Teilen"));
    EXPECT_EQ(OfferPdfTexts::localTranslate(QStringLiteral("customer"), QStringLiteral("en"), 20), QStringLiteral("Company"));
}

// Turkish has a dotted capital: "i" becomes "İ" in Turkish but "I" in English. Plain upper-casing
// that ignores the document language would misspell Turkish headings.
TEST(OfferPdfTextsTest, UpperCasesInTheDocumentLanguage)
{
    EXPECT_EQ(OfferPdfTexts::upper(QStringLiteral("istanbul"), QStringLiteral("tr")), QStringLiteral("İSTANBUL"));
    EXPECT_EQ(OfferPdfTexts::upper(QStringLiteral("istanbul"), QStringLiteral("en")), QStringLiteral("ISTANBUL"));
    EXPECT_EQ(OfferPdfTexts::pdfTranslateUpper(QStringLiteral("tr")), QStringLiteral("SÖZLEŞME ŞARTLARI"));
    EXPECT_EQ(OfferPdfTexts::pdfTranslateUpper(QStringLiteral("en")), QStringLiteral("CONTRACT TERMS"));
}

struct PriceCase {
    const char *currency;
    const char *language;
    double amount;
    const char *expected;
};

// The expected texts hold signs outside Latin-1, such as "₺", which is why they are read as UTF-8
// while the currency and language codes are read as Latin-1.
class OfferPdfPriceTest : public ::testing::TestWithParam<PriceCase> {};

TEST_P(OfferPdfPriceTest, TwoDecimalsInTheLanguageAndTheCurrencySignAfter)
{
    const PriceCase &c = GetParam();
    EXPECT_EQ(OfferPdfTexts::formatPrice(QString::fromLatin1(c.currency), QString::fromLatin1(c.language), c.amount),
              QString::fromUtf8(c.expected));
}

// An unknown or empty currency code, as in the GBP and "" rows, is printed with the lira sign and
// the amount is not converted. The last row shows that a negative amount is rounded to two
// decimals and keeps its sign in front: -2500.256 becomes -2,500.26.
INSTANTIATE_TEST_SUITE_P(
    Currencies, OfferPdfPriceTest,
    ::testing::Values(PriceCase{"USD", "en", 1234.5, "1,234.50 $"}, PriceCase{"EUR", "de", 1234.5, "1.234,50 €"},
                      PriceCase{"TL", "tr", 360000, "360.000,00 ₺"}, PriceCase{"TL", "en", 0, "0.00 ₺"},
                      PriceCase{"USD", "tr", 1000, "1.000,00 $"}, PriceCase{"GBP", "en", 12, "12.00 ₺"},
                      PriceCase{"", "en", 1, "1.00 ₺"}, PriceCase{"EUR", "en", -2500.256, "-2,500.26 €"}),
    [](const auto &info) { return std::string(info.param.currency) + "_" + info.param.language + "_" + std::to_string(info.index); });

// The time of day does not move the date, at 23:59 or at midnight, and an invalid QDateTime gives
// an empty string instead of a made-up date.
TEST(OfferPdfTextsTest, OfferDatesAreDayMonthYearWithLeadingZeros)
{
    EXPECT_EQ(OfferPdfTexts::formatOfferDate(QDateTime(QDate(2026, 3, 5), QTime(23, 59))), QStringLiteral("05.03.2026"));
    EXPECT_EQ(OfferPdfTexts::formatOfferDate(QDateTime(QDate(2025, 12, 31), QTime(0, 0))), QStringLiteral("31.12.2025"));
    EXPECT_EQ(OfferPdfTexts::formatOfferDate(QDateTime()), QString());
}

} // namespace
} // namespace quorvalin
