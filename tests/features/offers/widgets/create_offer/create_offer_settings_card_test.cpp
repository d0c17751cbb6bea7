/*
 * Pins down how typed text becomes an offer quantity. A formatter accepts or refuses each edit as
 * a whole, and a separate rule turns the resulting text into an error key. Another test fixes the
 * label key of the VAT switch for both of its states.
 */
#include "features/offers/widgets/create_offer/create_offer_quantity_input_formatter.h"
#include "features/offers/widgets/create_offer/create_offer_settings_card_rules.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(CreateOfferSettingsCardRulesTest, TheQuantityIsRequiredAndRunsFromOneTo999)
{
    struct Case {
        const char *text;
        const char *expected;
    };
    // An empty expected key means no error. Blank text counts as missing, so two spaces give
    // required_field, while 000 has content but is zero and gives invalid_value. 010 passes
    // because its value is 10.
    const Case cases[] = {
        {"", "required_field"}, {"  ", "required_field"}, {"0", "invalid_value"}, {"000", "invalid_value"}, {"1", ""},
        {"999", ""}, {"010", ""}, {"1000", "invalid_value"}, {"1a", "invalid_value"}, {"-1", "invalid_value"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CreateOfferSettingsCardRules::quantityError(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected))
            << '"' << c.text << '"';
}

TEST(CreateOfferSettingsCardRulesTest, TheVatSwitchNamesWhatTheOfferShows)
{
    EXPECT_EQ(CreateOfferSettingsCardRules::vatSwitchLabelKey(true), QStringLiteral("create_offer_vat_included"));
    EXPECT_EQ(CreateOfferSettingsCardRules::vatSwitchLabelKey(false), QStringLiteral("create_offer_vat_excluded"));
}

TEST(CreateOfferQuantityInputFormatterTest, OnlyDigitsUpToThreeGetIn)
{
    const CreateOfferQuantityInputFormatter formatter;
    struct Case {
        const char *before;
        const char *typed;
        const char *expected;
    };
    // A refused edit gives back the whole old text, so 123 -> 1234 stays 123. Clearing the field
    // must get through. The last row types Arabic-Indic digits, which are Unicode digits but not 0
    // to 9, so a check by QChar::isDigit would let them in.
    const Case cases[] = {
        {"1", "12", "12"},     {"12", "123", "123"}, {"123", "1234", "123"}, {"1", "1a", "1"}, {"", "x", ""},
        {"1", "", ""},         {"", "99", "99"},     {"5", "5.", "5"},       {"5", "-5", "5"}, {"", "١٢", ""},
    };
    for (const Case &c : cases) {
        const TextEditValue result = formatter.formatEditUpdate(TextEditValue::withCaretAtEnd(QString::fromUtf8(c.before)),
                                                                TextEditValue::withCaretAtEnd(QString::fromUtf8(c.typed)));
        EXPECT_EQ(result.text, QString::fromUtf8(c.expected)) << c.before << " -> " << c.typed;
    }
}
