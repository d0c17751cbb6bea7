/*
 * Checks the conversion of lira amounts into a display currency, together with the lookup of the
 * rate used. One table gives an amount, a currency and both rates, and each row is checked against
 * the two functions. An unset optional stands for a missing amount on the way in and for no result
 * on the way out.
 */
#include "features/reporting/utils/reporting_currency_converter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quorvalin {
namespace {

TEST(ReportingCurrencyConverterTest, ConvertsWithValidRatesOnly)
{
    // The two results are separate because either can exist without the other: TL converts with no
    // rate at all, while a missing USD amount still reports its rate of 46.
    struct Case {
        const char *name;
        std::optional<double> amount;
        PriceCurrency currency;
        double eurRate;
        double usdRate;
        std::optional<double> converted;
        std::optional<double> rate;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Rates are lira per foreign unit, so amounts are divided: 1380 / 46 = 30 and 1500 / 50 = 30.
    // Only the rate of the chosen currency counts, which is why EUR still converts when the USD
    // rate is 0. A rate must be finite and above zero; a negative amount is allowed.
    const Case cases[] = {
        {"TL unchanged", 1234.5, PriceCurrency::Tl, 50, 46, 1234.5, std::nullopt},
        {"TL whatever the rates", 1234.5, PriceCurrency::Tl, nan, 0, 1234.5, std::nullopt},
        {"USD by its rate", 1380, PriceCurrency::Usd, 50, 46, 30, 46},
        {"EUR by its rate", 1500, PriceCurrency::Eur, 50, 46, 30, 50},
        {"EUR ignores the USD rate", 1500, PriceCurrency::Eur, 50, 0, 30, 50},
        {"no amount", std::nullopt, PriceCurrency::Usd, 50, 46, std::nullopt, 46},
        {"no amount in TL", std::nullopt, PriceCurrency::Tl, 50, 46, std::nullopt, std::nullopt},
        {"a USD rate of 0", 1380, PriceCurrency::Usd, 50, 0, std::nullopt, std::nullopt},
        {"a negative USD rate", 1380, PriceCurrency::Usd, 50, -46, std::nullopt, std::nullopt},
        {"an infinite USD rate", 1380, PriceCurrency::Usd, 50, inf, std::nullopt, std::nullopt},
        {"a USD rate that is not a number", 1380, PriceCurrency::Usd, 50, nan, std::nullopt, std::nullopt},
        {"an invalid EUR rate", 1500, PriceCurrency::Eur, -inf, 46, std::nullopt, std::nullopt},
        {"a negative amount", -1380, PriceCurrency::Usd, 50, 46, -30, 46},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Exact comparison of doubles works here because the quotients are whole numbers and no
        // expected value is NaN, which would not equal itself.
        EXPECT_EQ(ReportingCurrencyConverter::convertTryAmount(c.amount, c.currency, c.eurRate, c.usdRate), c.converted);
        EXPECT_EQ(ReportingCurrencyConverter::rateForCurrency(c.currency, c.eurRate, c.usdRate), c.rate);
    }
}

} // namespace
} // namespace quorvalin
