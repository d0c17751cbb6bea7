/*
 * Pins, table by table, how a device locale, a bare language code or a raw platform locale name is
 * reduced to tr, de or en. The interface language looks at the language part alone, so fr_CH gives
 * en, while the number style falls back to the region, so the same fr_CH gives de. The loops
 * stream the input into the failure message, which identifies the failing row.
 */
#include "core/stores/app_settings_initial_locale_resolver.h"
#include "core/stores/app_settings_number_lang_resolver.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(AppSettingsInitialLocaleResolverTest, offersTurkishAndGermanAndEnglishForEverythingElse)
{
    struct Case {
        const char *localeName;
        const char *expected;
    };
    const Case cases[] = {
        {"tr_TR", "tr"}, {"de_DE", "de"}, {"de_CH", "de"}, {"de_AT", "de"}, {"en_US", "en"},
        {"fr_FR", "en"}, {"fr_CH", "en"}, {"en_TR", "en"}, {"es", "en"},    {"C", "en"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AppSettingsInitialLocaleResolver::resolveFromDeviceLocale(QLocale(QString::fromLatin1(c.localeName))),
                  QString::fromLatin1(c.expected))
            << c.localeName;
}

TEST(AppSettingsInitialLocaleResolverTest, readsLanguageCodesInTheirCanonicalForm)
{
    struct Case {
        const char *code;
        const char *expected;
    };
    // Letter case and surrounding spaces don't matter, but the whole code must match: the
    // three-letter tur is not read as Turkish and falls to en, as does an empty code.
    const Case cases[] = {{"TR", "tr"}, {"De", "de"}, {" de ", "de"}, {"iw", "en"}, {"", "en"}, {"tur", "en"}};
    for (const Case &c : cases)
        EXPECT_EQ(AppSettingsInitialLocaleResolver::resolveFromLanguageCode(QString::fromLatin1(c.code)),
                  QString::fromLatin1(c.expected))
            << c.code;
}

TEST(AppSettingsNumberLangResolverTest, languageDecidesBeforeRegion)
{
    struct Case {
        const char *language;
        const char *region;
        const char *expected;
    };
    // The region is consulted only when the language is neither tr nor de. For example, de with TR
    // stays de, while en with TR becomes tr.
    const Case cases[] = {
        // The language wins over any region.
        {"tr", "", "tr"}, {"tr", "DE", "tr"}, {"de", "", "de"}, {"de", "TR", "de"}, {"TR", "us", "tr"},
        // Otherwise the region.
        {"en", "TR", "tr"}, {"fr", "CH", "de"}, {"it", "CH", "de"}, {"en", "AT", "de"}, {"en", "DE", "de"},
        {"en", "tr", "tr"}, {"fr", "ch", "de"},
        // Withdrawn region codes count as their successors.
        {"en", "DD", "de"},
        // Neither: English number style.
        {"es", "", "en"}, {"en", "US", "en"}, {"fr", "FR", "en"}, {"en", "GB", "en"}, {"", "", "en"},
        {"nl", "BE", "en"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AppSettingsNumberLangResolver::resolve(QString::fromLatin1(c.language), QString::fromLatin1(c.region)),
                  QString::fromLatin1(c.expected))
            << c.language << "_" << c.region;
}

TEST(AppSettingsNumberLangResolverTest, readsTheDeviceLocale)
{
    struct Case {
        const char *localeName;
        const char *expected;
    };
    // ku_TR and rm_CH have languages outside the three, so their regions decide: tr and de.
    const Case cases[] = {
        {"fr_CH", "de"}, {"es", "en"}, {"de_AT", "de"}, {"tr_TR", "tr"},
        {"en_US", "en"}, {"ku_TR", "tr"}, {"rm_CH", "de"}, {"C", "en"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AppSettingsNumberLangResolver::resolveFromDeviceLocale(QLocale(QString::fromLatin1(c.localeName))),
                  QString::fromLatin1(c.expected))
            << c.localeName;
}

TEST(AppSettingsNumberLangResolverTest, readsTheLocaleNameThePlatformGives)
{
    struct Case {
        const char *localeName;
        const char *expected;
    };
    // QLocale has no English for Turkey: the name keeps the pair.
    const Case cases[] = {
        {"en_TR", "tr"},       {"en-TR", "tr"},        {"en_TR.UTF-8", "tr"}, {"fr_CH.UTF-8@euro", "de"},
        {"es", "en"},          {"zh_Hant_CH", "de"},   {"sr-Latn-TR", "tr"},  {"en_150", "en"},
        {"de", "de"},          {"iw_IL", "en"},        {"en_DD", "de"},       {"", "en"},
        {"C", "en"},           {"tr_DE", "tr"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AppSettingsNumberLangResolver::resolveFromLocaleName(QString::fromLatin1(c.localeName)),
                  QString::fromLatin1(c.expected))
            << c.localeName;
    // The interface language parses the same raw names but ignores the region, so en_TR stays en
    // here although its number style above is tr.
    EXPECT_EQ(AppSettingsInitialLocaleResolver::resolveFromLocaleName("de_CH.UTF-8"), "de");
    EXPECT_EQ(AppSettingsInitialLocaleResolver::resolveFromLocaleName("en_TR"), "en");
}
