/*
 * Checks how ContactPhoneCountryOrder picks a country from a locale name and puts it at the head
 * of the picker's list, with the others following by English name.
 */
#include "common/utils/contact_phone_country_order.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(ContactPhoneCountryOrderTest, ThePreferredCountryFollowsTheRegionThenTheLanguage)
{
    // A supported region wins over the language, so "fr_CH" gives CH. Otherwise the language
    // decides, and where that gives nothing either, as for "ja_JP", the result is GB.
    const struct {
        const char *locale;
        const char *country;
    } cases[] = {
        {"de_AT", "AT"}, {"en-US", "US"}, {"tr_TR.UTF-8", "TR"}, {"fr_CH", "CH"},
        {"tr", "TR"},    {"de", "DE"},    {"en", "GB"},          {"de_LI", "DE"}, // an unsupported region
        {"ja_JP", "GB"}, {"", "GB"},      {"C", "GB"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ContactPhoneCountryOrder::preferredCountryForLocale(c.locale), c.country) << c.locale;
}

TEST(ContactPhoneCountryOrderTest, ThePickerListsThePreferredCountryFirstThenByEnglishName)
{
    const QStringList ordered = ContactPhoneCountryOrder::orderedCountriesForLocale("de_DE");
    ASSERT_EQ(ordered.size(), 34);
    EXPECT_EQ(ordered.mid(0, 6), QStringList({"DE", "AT", "AZ", "BE", "BG", "HR"}));
    // "Türkiye" sorts by code units among the T and U names.
    EXPECT_LT(ordered.indexOf("TR"), ordered.indexOf("UA"));
    EXPECT_GT(ordered.indexOf("TR"), ordered.indexOf("SE"));
    // Names set the order, not codes: AE stands between UA and GB as United Arab Emirates.
    EXPECT_EQ(ordered.mid(30), QStringList({"UA", "AE", "GB", "US"}));
    // Sorting both lists removes the order and leaves their contents to compare, duplicates
    // included.
    QStringList sorted = ordered;
    sorted.sort();
    EXPECT_EQ(sorted, [] {
        QStringList all = ContactPhoneCountryOrder::supportedCountries();
        all.sort();
        return all;
    }()) << "every supported country once";
    EXPECT_EQ(ContactPhoneCountryOrder::supportedCountries().first(), "TR");
    EXPECT_EQ(ContactPhoneCountryOrder::englishCountryName("CZ"), "Czech Republic");
    // A code without a listed name comes back unchanged.
    EXPECT_EQ(ContactPhoneCountryOrder::englishCountryName("JP"), "JP");
}
