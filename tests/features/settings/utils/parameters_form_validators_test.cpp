/*
 * Feeds typed texts with a language code to the number validators and compares the message key
 * they return, where no key means accepted. The language decides what a comma or a point means, so
 * the same text can pass in one language and fail in another.
 */
#include "features/settings/utils/parameters_form_validators.h"
#include "features/settings/utils/price_parameter_value_validator.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// These are optionals so that they can stand in the same table columns as std::nullopt.
const std::optional<QString> kRequired = QStringLiteral("required_field");
const std::optional<QString> kValidNumber = QStringLiteral("please_enter_valid_number");
const std::optional<QString> kRatio = QStringLiteral("please_enter_ratio_between_0_100");
const std::optional<QString> kInvalid = QStringLiteral("invalid_value");

// A null pointer becomes a missing value while "" becomes an empty string, so the tables can tell
// the two inputs apart.
std::optional<QString> text(const char *value)
{
    if (value == nullptr)
        return std::nullopt;
    return QString::fromUtf8(value);
}

} // namespace

TEST(ParametersFormValidatorsTest, positiveNumberAndRatePercent)
{
    struct Case {
        const char *input;
        const char *lang;
        std::optional<QString> positive;
        std::optional<QString> rate;
    };
    // Zero separates the two validators: it is not positive, yet it is a valid rate, because 0 and
    // 100 both belong to the range. In German the point groups thousands, so "1.080" reads as
    // 1080, which is positive but too high for a rate. "12,5" is 12.5 in Turkish and no number at
    // all in English.
    const Case cases[] = {
        {nullptr, "en", kRequired, kRequired},
        {"", "en", kRequired, kRequired},
        {"   ", "tr", kRequired, kRequired},
        {"0", "en", kValidNumber, std::nullopt},
        {" 12,5 ", "tr", std::nullopt, std::nullopt},
        {"12,5", "en", kValidNumber, kRatio},
        {"100", "en", std::nullopt, std::nullopt},
        {"100.01", "en", std::nullopt, kRatio},
        {"1.080", "de", std::nullopt, kRatio},
        {"-5", "en", kValidNumber, kRatio},
        {"abc", "en", kValidNumber, kRatio},
    };
    for (const Case &c : cases) {
        const QString lang = QString::fromLatin1(c.lang);
        EXPECT_EQ(ParametersFormValidators::positiveNumber(text(c.input), lang), c.positive) << c.input;
        EXPECT_EQ(ParametersFormValidators::ratePercent(text(c.input), lang), c.rate) << c.input;
    }
    EXPECT_EQ(ParametersFormValidators::requiredField(text(" x ")), std::nullopt);
}

TEST(PriceParameterValueValidatorTest, acceptsZeroAndAboveOnly)
{
    struct Case {
        const char *input;
        const char *lang;
        std::optional<QString> expected;
    };
    // Blanks alone count as an invalid value here, whereas the validators above treat them as a
    // missing one. In English a comma is accepted only where it groups thousands: "1,250.5" passes
    // and "3,75" does not.
    const Case cases[] = {
        {nullptr, "en", kRequired}, {"", "en", kRequired}, {"   ", "en", kInvalid}, {"0", "en", std::nullopt},
        {"-1", "en", kInvalid},     {" 3,75 ", "tr", std::nullopt}, {"3,75", "en", kInvalid}, {"1,250.5", "en", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PriceParameterValueValidator::validateKey(text(c.input), QString::fromLatin1(c.lang)), c.expected)
            << (c.input ? c.input : "<none>");
}
