#include "common/app_input/contact_phone_field_rules.h"

#include <gtest/gtest.h>

using namespace quorvalin;

// A country picked in the picker: text that reads as a number for it takes its national form;
// other text stays as it is.
TEST(ContactPhoneFieldRulesTest, ANewCountryReformatsOnlyReadableText)
{
    const struct {
        const char *text;
        const char *country;
        const char *shown;
    } cases[] = {
        {"030123456", "DE", "30 123456"},
        {"02079460958", "GB", "20 7946 0958"},
        {"+90 5321234567", "DE", "532 123 45 67"},
        {"call me", "DE", "call me"},
        {"", "GB", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ContactPhoneFieldRules::textForCountry(QString::fromUtf8(c.text), c.country), QString::fromUtf8(c.shown));
    }
}

TEST(ContactPhoneFieldRulesTest, TheChipShowsThePlusAndTheCallingCode)
{
    EXPECT_EQ(ContactPhoneFieldRules::dialText("TR"), "+90");
    EXPECT_EQ(ContactPhoneFieldRules::dialText("AE"), "+971");
    EXPECT_EQ(ContactPhoneFieldRules::countryName("DE", "de_DE"), "Deutschland");
    EXPECT_EQ(ContactPhoneFieldRules::countryName("DE", "tr_TR"), "Almanya");
}
