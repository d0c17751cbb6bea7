/*
 * Checks the texts that show an offer's discount and its additional margin, a longer detail value
 * and a short chip. One table drives both, because the test offer carries the same percent and
 * amount on each side. The chips then differ in their sign alone, minus for a discount and plus
 * for a margin.
 */
#include "features/offers/utils/offer_discount_display.h"
#include "features/offers/utils/offer_margin_display.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>

using namespace quorvalin;

namespace {

Offer displayOffer(double percent, double amount, const char *currency)
{
    Offer::Fields fields;
    fields.currency = QLatin1String(currency);
    fields.discountPercent = percent;
    fields.discountAmountInclVat = amount;
    // The margin side carries the same values, so one table checks both displays.
    fields.additionalMarginPercent = percent;
    fields.additionalAmountInclVat = amount;
    return Offer(std::move(fields));
}

struct DisplayCase {
    // GoogleTest finds this friend through its argument type and uses it to print the case when a
    // test fails; without it the struct would show as raw bytes.
    friend void PrintTo(const DisplayCase &c, std::ostream *os) { *os << c.percent << "% " << c.amount << " " << c.currency << " " << c.language; }
    double percent;
    double amount;
    const char *currency;
    const char *language;
    QString detail;
    std::optional<QString> chipDigits; // the chip without its sign
};

class OfferDiscountAndMarginDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(OfferDiscountAndMarginDisplay, ShowsThePercentElseTheAmountElseNothing)
{
    const DisplayCase &c = GetParam();
    const Offer offer = displayOffer(c.percent, c.amount, c.currency);
    const QString language = QLatin1String(c.language);
    EXPECT_EQ(OfferDiscountDisplay::detailValue(offer, language), c.detail);
    EXPECT_EQ(OfferMarginDisplay::detailValue(offer, language), c.detail);
    // A missing chip must stay missing and not become a lone sign. Otherwise the sign goes in
    // front of the whole text, so Turkish gives "-%7,50".
    const auto signedChip = [&](const char *sign) -> std::optional<QString> {
        return c.chipDigits ? std::optional<QString>(QLatin1String(sign) + *c.chipDigits) : std::nullopt;
    };
    EXPECT_EQ(OfferDiscountDisplay::chipLabel(offer, language), signedChip("-"));
    EXPECT_EQ(OfferMarginDisplay::chipLabel(offer, language), signedChip("+"));
}

// Whole percents drop their decimals, others are rounded to two, so 12.346 becomes 12.35. Amounts
// keep two decimals in the detail but none in the chip, where 1234.5 becomes 1.235. Zero and
// negative values give an empty detail and no chip.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfferDiscountAndMarginDisplay,
    ::testing::Values(DisplayCase{5, 0, "TL", "en", "5%", "5%"},
                      DisplayCase{7.5, 0, "TL", "de", "7,50 %", "7,50 %"},
                      DisplayCase{7.5, 0, "TL", "tr", "%7,50", "%7,50"},
                      DisplayCase{12.346, 0, "TL", "en", "12.35%", "12.35%"},
                      DisplayCase{0, 1234.4, "EUR", "en", "1,234.40 EUR", "1,234 EUR"},
                      DisplayCase{0, 1234.5, "USD", "tr", "1.234,50 USD", "1.235 USD"},
                      // A stored percent wins over a stored amount.
                      DisplayCase{10, 500, "TL", "en", "10%", "10%"},
                      DisplayCase{0, 0, "TL", "en", "", std::nullopt},
                      DisplayCase{-3, -20, "TL", "en", "", std::nullopt}));

} // namespace
