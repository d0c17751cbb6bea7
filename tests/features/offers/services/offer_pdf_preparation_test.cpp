/*
 * Covers the values worked out before an offer PDF is laid out: the exchange-rate note, the
 * document language and the size and resolution of the tank drawing. The note tests run from a
 * table in which a stored rate competes with the two rates from the settings. The drawing tests
 * render a real image and compare it with the width it takes on the page, so renderer options and
 * page layout have to be changed together.
 */
#include "features/offers/services/offer_pdf_preparation.h"

#include "features/offers/services/offer_pdf/offer_pdf_document.h"
#include "support/offer_record_samples.h"

#include <QImage>

#include <gtest/gtest.h>

#include <optional>

using namespace quorvalin;

namespace {

// Takes the shared sample offer and replaces the two fields the note depends on; an empty
// storedRate means the offer carries no rate of its own.
Offer offerInCurrency(const QString &currency, std::optional<double> storedRate)
{
    Offer::Fields fields = test::sampleOffer().fields();
    fields.currency = currency;
    fields.exchangeRate = storedRate;
    return Offer(std::move(fields));
}

struct ExchangeNoteRow {
    const char *name;
    const char *currency;
    std::optional<double> storedRate;
    double usdRate;
    double eurRate;
    const char *language;
    // Empty when no note at all is expected, which is different from an empty note.
    std::optional<const char *> note;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of the row type. It
// makes failures print the row's name instead of raw bytes.
void PrintTo(const ExchangeNoteRow &row, std::ostream *out) { *out << row.name; }

class OfferPdfExchangeRateNoteTest : public ::testing::TestWithParam<ExchangeNoteRow> {};

} // namespace

TEST_P(OfferPdfExchangeRateNoteTest, NotesTheRateOfForeignCurrenciesOnly)
{
    const ExchangeNoteRow &row = GetParam();
    const std::optional<QString> note = OfferPdfPreparation::exchangeRateNote(
        offerInCurrency(QString::fromLatin1(row.currency), row.storedRate), row.usdRate, row.eurRate, QString::fromLatin1(row.language));
    // The message after the nullopt check is evaluated on failure alone, and then the note does
    // hold a value, so the dereference is valid.
    if (row.note)
        EXPECT_EQ(note, QString::fromUtf8(*row.note));
    else
        EXPECT_EQ(note, std::nullopt) << note->toStdString();
}

// A rate stored in the offer beats the setting even when it is unusable: -2.0 gives no note and
// does not fall back to 37.5. Otherwise the setting of the offer's own currency is used and
// rounded, 34.567 to 34.57. TL and unknown currencies get no note even with a stored rate.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfferPdfExchangeRateNoteTest,
    ::testing::Values(
        ExchangeNoteRow{"usd_without_stored_rate_uses_setting", "USD", std::nullopt, 34.567, 37.2, "en",
                        "* On the offer date, the USD selling rate: 34.57 TL."},
        ExchangeNoteRow{"usd_stored_rate_wins", "USD", 32.1, 34.567, 37.2, "en", "* On the offer date, the USD selling rate: 32.10 TL."},
        ExchangeNoteRow{"eur_setting_in_turkish", "EUR", std::nullopt, 34.5, 37.5, "tr", "* Teklif tarihindeki EUR satış kuru: 37,50 TL."},
        ExchangeNoteRow{"eur_stored_in_german", "EUR", 36.0, 34.5, 37.5, "de", "* EUR-Verkaufskurs am Angebotsdatum: 36,00 TL."},
        ExchangeNoteRow{"grouped_thousands", "USD", 1234.5, 0, 0, "en", "* On the offer date, the USD selling rate: 1,234.50 TL."},
        ExchangeNoteRow{"tl_with_stored_rate_has_none", "TL", 1.0, 34.5, 37.5, "en", std::nullopt},
        ExchangeNoteRow{"unknown_currency_has_none", "GBP", 41.0, 34.5, 37.5, "en", std::nullopt},
        ExchangeNoteRow{"zero_setting_has_none", "USD", std::nullopt, 0, 37.5, "en", std::nullopt},
        ExchangeNoteRow{"negative_stored_rate_has_none", "EUR", -2.0, 34.5, 37.5, "en", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

// The first row carries the point: en_TR has English as its language but Turkish number style, and
// the document comes out in Turkish.
TEST(OfferPdfPreparationTest, DocumentLanguageFollowsTheDeviceNumberStyleNotTheInterface)
{
    const struct {
        const char *locale;
        const char *language;
    } rows[] = {{"en_TR", "tr"}, {"tr_TR", "tr"}, {"de_AT", "de"}, {"en_US", "en"}, {"en_GB", "en"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.locale);
        EXPECT_EQ(OfferPdfPreparation::documentLanguage(QString::fromLatin1(row.locale)), QString::fromLatin1(row.language));
    }
}

TEST(OfferPdfPreparationTest, TheDrawingHasThePixelsOfPrintAtItsPlaceOnThePage)
{
    const TankIsometricPngRenderer::Options options = OfferPdfPreparation::isometricOptions();
    const QImage drawing = TankIsometricPngRenderer::renderImage(2.5, 4.5, 3, options);
    ASSERT_EQ(drawing.width(), drawing.height());
    // The page width is in points, 72 to the inch, so dividing by 72 gives inches, and pixels
    // divided by inches gives the printed resolution. Width alone is enough because the image was
    // just checked to be square.
    const double dotsPerInch = drawing.width() / (OfferPdfDocument::drawingWidth() / 72);
    // The window is one dot wide: below it the print gets coarser than intended, above it the file
    // carries pixels the page cannot show.
    EXPECT_GE(dotsPerInch, OfferPdfPreparation::kDrawingDotsPerInch);
    EXPECT_LT(dotsPerInch, OfferPdfPreparation::kDrawingDotsPerInch + 1);
    EXPECT_LT(drawing.width(), options.renderWidth) << "the page prints fewer pixels than the canvas has";
}

TEST(OfferPdfPreparationTest, TheDrawingCountsHalfModulesAsHalf)
{
    const TankParametersModel tank({.aFull = 4, .bFull = 3, .hFull = 2, .aHalf = 1, .bHalf = 0, .hHalf = 1, .isOfficial = false, .isStainless = false});
    // The order is height first, then a and b: 2 + 0.5 = 2.5, 4 + 0.5 = 4.5 and 3 + 0 = 3.0. The
    // renderer test above passes its sizes in the same order, and swapping them would draw a
    // different tank.
    EXPECT_EQ(OfferPdfPreparation::isometricExtents(tank), (OfferPdfPreparation::IsometricExtents{2.5, 4.5, 3.0}));
}
