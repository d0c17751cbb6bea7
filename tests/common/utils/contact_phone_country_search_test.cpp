#include "common/utils/contact_phone_country_order.h"
#include "common/utils/contact_phone_country_search.h"

#include <QHash>

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// Shown names of a Turkish interface for the countries a search may meet by name.
QString turkishCountryName(const QString &country)
{
    static const QHash<QString, QString> names{
        {"DE", QString::fromUtf8("Almanya")},         {"TR", QString::fromUtf8("Türkiye")},
        {"GB", QString::fromUtf8("Birleşik Krallık")}, {"NL", QString::fromUtf8("Hollanda")},
        {"AT", QString::fromUtf8("Avusturya")},       {"CH", QString::fromUtf8("İsviçre")},
    };
    return names.value(country, country + QStringLiteral("-name"));
}

} // namespace

TEST(ContactPhoneCountrySearchTest, AQueryMatchesCodesNamesAndCallingCodesInEnglishNameOrder)
{
    const struct {
        const char *query;
        const char *locale;
        QStringList listed;
    } cases[] = {
        {"49", "en_GB", {"DE"}},
        {"+90", "en_GB", {"TR"}},
        {" +90 ", "de_DE", {"TR"}},
        {"DE", "en_GB", {"DK", "DE", "SE"}}, // the code, "Denmark" and "Sweden"
        {"almanya", "en_GB", {"DE"}},      // the shown name
        {"HOLLANDA", "en_GB", {"NL"}},     // lower-cased both ways
        {"netherlands", "tr_TR", {"NL"}},  // the English name
        // Every calling code from 40 to 49 and 420, 421; English-name order.
        {"+4", "de_DE", {"AT", "CZ", "DK", "DE", "NO", "PL", "RO", "SK", "SE", "CH", "GB"}},
        // The locale's preferred country has no place of its own among the results.
        {"an", "de_DE", {"AZ", "FI", "FR", "DE", "KZ", "NL", "PL", "RO", "CH"}},
        {"qq", "en_GB", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(ContactPhoneCountrySearch::filteredCountries(QString::fromUtf8(c.query), c.locale, turkishCountryName), c.listed);
    }
}

TEST(ContactPhoneCountrySearchTest, AnEmptyQueryGivesTheLocaleOrder)
{
    for (const char *locale : {"tr_TR", "de_CH", "ja_JP"}) {
        SCOPED_TRACE(locale);
        const QStringList expected = ContactPhoneCountryOrder::orderedCountriesForLocale(locale);
        EXPECT_EQ(ContactPhoneCountrySearch::filteredCountries("", locale, turkishCountryName), expected);
        EXPECT_EQ(ContactPhoneCountrySearch::filteredCountries("   ", locale, turkishCountryName), expected);
    }
    EXPECT_EQ(ContactPhoneCountrySearch::filteredCountries("", "de_CH", turkishCountryName).front(), "CH");
}
