/*
 * Exercises the settings store on a simulated installation: loading and repairing stored values,
 * setters that write through to the preferences, checks on pricing tiers and exchange rates, and
 * reactions to desktop brightness and locale changes. The tests build an Installation, drive the
 * store's asynchronous calls with run, and compare the getters with the stored keys. A store takes
 * the device locale when it is made, so a later change to deviceLocale counts only after
 * makeSettings or a locale change event. The font choice and the process-wide store outlive an
 * Installation and have to be reset.
 */
#include "core/stores/app_settings.h"

#include "core/stores/app_settings_test_support.h"
#include "core/utils/app_ui_font_selection.h"
#include "core/utils/translation_language.h"
#include "platform/errors/argument_error.h"
#include "support/coroutines.h"
#include "support/virtual_time_test.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>

#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>


using namespace quorvalin;
using namespace quorvalin::test;

namespace {

class AppSettingsTest : public VirtualTimeTest {
protected:
    // The font choice sits in a singleton, so without this reset a font set by one test would
    // still be selected in the next.
    void TearDown() override
    {
        AppUiFontSelection::resetForTests();
        VirtualTimeTest::TearDown();
    }
};

// After the identifier come the minimum volume in cubic metres, the margin percentage and the
// maximum discount percentage. All are plain doubles, so swapped arguments would still compile.
VolumePricingTier settingsTier(const char *id, double min, double margin, double maxDiscount)
{
    return VolumePricingTier(QString::fromLatin1(id), min, margin, maxDiscount);
}

// Keeps the order of the tiers, so comparing the result with a list checks the sorting as well as
// the values.
std::vector<double> tierMinimums(const std::vector<VolumePricingTier> &tiers)
{
    std::vector<double> minimums;
    for (const VolumePricingTier &tier : tiers)
        minimums.push_back(tier.minVolumeM3());
    return minimums;
}

} // namespace

TEST_F(AppSettingsTest, firstRunTakesTheDeviceLanguageAndWritesTheDefaultsThatAreWrittenBack)
{
    struct Case {
        const char *device;
        const char *language;
    };
    const Case cases[] = {{"de_DE", "de"}, {"fr_FR", "en"}, {"tr_TR", "tr"}, {"fr_CH", "en"}};
    for (const Case &c : cases) {
        Installation installation;
        installation.deviceLocale = QString::fromLatin1(c.device);
        // The Installation constructor has already made a store with en_US. It must be made again
        // after deviceLocale is set, or the rows would all start from English.
        installation.makeSettings();
        run(installation.settings->loadSettings());
        PreferenceStore &stored = *installation.preferences;
        EXPECT_EQ(installation.settings->languageCode(), QString::fromLatin1(c.language)) << c.device;
        EXPECT_EQ(stored.getString("app_locale"), QString::fromLatin1(c.language)) << c.device;
        EXPECT_EQ(stored.getInt("app_theme_mode"), 0);
        EXPECT_EQ(stored.getBool("param_auto_hide_chrome_on_scroll"), true);
        // These two defaults are not written back: the keys stay absent while the getters still
        // answer TL and false. Theme, language and chrome hiding, by contrast, are stored on the
        // first run.
        EXPECT_FALSE(stored.containsKey("param_is_manager"));
        EXPECT_FALSE(stored.containsKey("param_display_currency"));
        EXPECT_EQ(installation.settings->displayCurrency(), "TL");
        EXPECT_FALSE(installation.settings->isManager());
    }
}

TEST_F(AppSettingsTest, storedInstallationSettingsAreRead)
{
    // The value types matter as much as the keys: the theme is a qint64, the flags are bools and
    // the rest are strings. Theme 2 means Dark.
    Installation installation({{"app_locale", QString("tr")},
                               {"app_theme_mode", qint64(2)},
                               {"param_is_manager", true},
                               {"param_auto_hide_chrome_on_scroll", false},
                               {"app_ui_font", QString("robotoSlab")},
                               {"param_display_currency", QString("EUR")}});
    installation.deviceLocale = QStringLiteral("de_DE");
    AppSettings &settings = *installation.settings;
    run(settings.loadSettings());
    EXPECT_EQ(settings.languageCode(), "tr");
    EXPECT_EQ(settings.themeMode(), AppSettings::ThemeMode::Dark);
    EXPECT_TRUE(settings.isManager());
    EXPECT_FALSE(settings.autoHideChromeOnScroll());
    EXPECT_EQ(AppUiFontSelection::instance().choice(), AppUiFontChoice::RobotoSlab);
    EXPECT_EQ(settings.displayCurrency(), "EUR");
}

TEST_F(AppSettingsTest, anUnusableStoredValueFallsBackForItsOwnKeyAlone)
{
    struct Case {
        const char *name;
        PreferenceMap stored;
        std::function<void(const Installation &)> check;
    };
    // Every case keeps the good keys: Turkish, dark, manager, EUR.
    const PreferenceMap good = {{"app_locale", QString("tr")},
                                {"app_theme_mode", qint64(2)},
                                {"param_is_manager", true},
                                {"param_display_currency", QString("EUR")},
                                {"param_auto_hide_chrome_on_scroll", false}};
    // Copies the good map, then replaces one key or adds it. The font and USD rate keys are not in
    // the good map, so for those rows the spoiled value is an extra entry.
    const auto with = [&good](const QString &key, PreferenceValue value) {
        PreferenceMap stored = good;
        stored[key] = std::move(value);
        return stored;
    };
    // An unusable locale falls back to the device language, and the replacement must also be
    // written over the bad value. The inner lambda holds only the pointer, which is fine for
    // string literals.
    const auto language = [](const char *expected) {
        return [expected](const Installation &i) {
            EXPECT_EQ(i.settings->languageCode(), QString::fromLatin1(expected));
            EXPECT_EQ(i.preferences->getString("app_locale"), QString::fromLatin1(expected)) << "repaired";
        };
    };
    const auto theme = [](const Installation &i) {
        EXPECT_EQ(i.settings->themeMode(), AppSettings::ThemeMode::System);
        EXPECT_EQ(i.preferences->getInt("app_theme_mode"), 0) << "repaired";
    };
    // A stored value must have the exact type: for the theme, both the text "2" and the real 2.0
    // are refused, although either could be converted to Dark. The integers 3 and -1 have the
    // right type but lie outside 0 to 2. Font names are case-sensitive, so "Inter" leaves no
    // choice.
    const Case cases[] = {
        {"locale as a number", with("app_locale", qint64(7)), language("de")},
        {"locale as a list", with("app_locale", QStringList{"tr"}), language("de")},
        {"locale empty", with("app_locale", QString()), language("de")},
        {"theme 3", with("app_theme_mode", qint64(3)), theme},
        {"theme -1", with("app_theme_mode", qint64(-1)), theme},
        {"theme as text", with("app_theme_mode", QString("2")), theme},
        {"theme as real", with("app_theme_mode", 2.0), theme},
        {"manager as text", with("param_is_manager", QString("true")),
         [](const Installation &i) { EXPECT_FALSE(i.settings->isManager()); }},
        {"chrome hiding as integer", with("param_auto_hide_chrome_on_scroll", qint64(0)),
         [](const Installation &i) { EXPECT_TRUE(i.settings->autoHideChromeOnScroll()); }},
        {"currency as number", with("param_display_currency", qint64(1)),
         [](const Installation &i) { EXPECT_EQ(i.settings->displayCurrency(), "TL"); }},
        {"currency unknown", with("param_display_currency", QString("GBP")),
         [](const Installation &i) { EXPECT_EQ(i.settings->displayCurrency(), "TL"); }},
        {"font as number", with("app_ui_font", qint64(2)),
         [](const Installation &) { EXPECT_EQ(AppUiFontSelection::instance().choice(), std::nullopt); }},
        {"font in capitals", with("app_ui_font", QString("Inter")),
         [](const Installation &) { EXPECT_EQ(AppUiFontSelection::instance().choice(), std::nullopt); }},
        {"usd rate as text", with("param_usd_rate", QString("38")),
         [](const Installation &i) { EXPECT_EQ(i.settings->usdRate(), 46); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a font that no row stores. The font rows can then show that an unusable
        // value clears an earlier choice, not merely that none was ever made.
        AppUiFontSelection::instance().setChoice(AppUiFontChoice::Jura);
        Installation installation(c.stored);
        installation.deviceLocale = QStringLiteral("de_DE");
        // Replaces the store made with en_US, so that the locale rows fall back to de and not to
        // en.
        installation.makeSettings();
        AppSettings &settings = *installation.settings;
        run(settings.loadSettings());
        c.check(installation);
        // The first word of the case name tells which key was spoiled, and the check for that key
        // is skipped below. A new row must therefore start with locale, theme, manager, currency
        // or chrome if it spoils one of those. The font and USD rate rows match none, so all five
        // checks run for them.
        const QString changed = QString::fromLatin1(c.name);
        if (!changed.startsWith("locale")) {
            EXPECT_EQ(settings.languageCode(), "tr");
        }
        if (!changed.startsWith("theme")) {
            EXPECT_EQ(settings.themeMode(), AppSettings::ThemeMode::Dark);
        }
        if (!changed.startsWith("manager")) {
            EXPECT_TRUE(settings.isManager());
        }
        if (!changed.startsWith("currency")) {
            EXPECT_EQ(settings.displayCurrency(), "EUR");
        }
        if (!changed.startsWith("chrome")) {
            EXPECT_FALSE(settings.autoHideChromeOnScroll());
        }
    }
}

TEST_F(AppSettingsTest, settersChangeTheValueFirstAndThenStoreIt)
{
    Installation installation;
    AppSettings &settings = *installation.settings;
    PreferenceStore &stored = *installation.preferences;

    // The spy must exist before the setter runs. Going from the default System to Light has to
    // signal exactly once and store 1.
    QSignalSpy themeChanged(&settings, &AppSettings::themeModeChanged);
    run(settings.setThemeMode(AppSettings::ThemeMode::Light));
    EXPECT_EQ(themeChanged.count(), 1);
    EXPECT_EQ(stored.getInt("app_theme_mode"), 1);

    // Only the language part is kept: de_CH is stored as de.
    run(settings.setLocale(QLocale(QStringLiteral("de_CH"))));
    EXPECT_EQ(settings.languageCode(), "de");
    EXPECT_EQ(stored.getString("app_locale"), "de");

    run(settings.setIsManager(true));
    EXPECT_EQ(stored.getBool("param_is_manager"), true);
    run(settings.setAutoHideChromeOnScroll(false));
    EXPECT_EQ(stored.getBool("param_auto_hide_chrome_on_scroll"), false);
    run(settings.setDisplayCurrency("USD"));
    EXPECT_EQ(stored.getString("param_display_currency"), "USD");
    // The exception comes out through run, and the earlier USD must survive the refused call.
    EXPECT_THROW(run(settings.setDisplayCurrency("GBP")), ArgumentError);
    EXPECT_EQ(settings.displayCurrency(), "USD");

    // The choice goes to two places: the process-wide selection, which applies at once, and the
    // preferences, where it is kept under its case-sensitive name.
    run(settings.setFontChoice(AppUiFontChoice::SpaceGrotesk));
    EXPECT_EQ(AppUiFontSelection::instance().choice(), AppUiFontChoice::SpaceGrotesk);
    EXPECT_EQ(AppUiFontSelection::instance().choiceName(), "spaceGrotesk");
    EXPECT_EQ(stored.getString("app_ui_font"), "spaceGrotesk");
}

TEST_F(AppSettingsTest, volumePricingTiersAreOrderedGivenUniqueIdsAndCarryTheLegacyPercentages)
{
    struct Case {
        const char *name;
        std::vector<VolumePricingTier> tiers;
        std::vector<double> minimums;
        double profitability;
        double maxDiscount;
    };
    // Tiers are sorted by minimum volume, and the two legacy percentages come from the tier with
    // the highest minimum. In "unordered" that is tier a at 50, giving 18 and 8. In "margin above
    // 100" it is tier b at 10, whose 120 and -5 are limited to 100 and 0.
    const Case cases[] = {
        {"unordered", {settingsTier("a", 50, 18, 8), settingsTier("b", 0, 30, 15), settingsTier("c", 20, 22, 12)}, {0, 20, 50}, 18, 8},
        {"margin above 100", {settingsTier("a", 0, 30, 15), settingsTier("b", 10, 120, -5)}, {0, 10}, 100, 0},
        {"single", {settingsTier("a", 0, 35, 5)}, {0}, 35, 5},
        // Without tiers the two percentages keep their values.
        {"empty", {}, {}, 25, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Installation installation;
        AppSettings &settings = *installation.settings;
        EXPECT_TRUE(run(settings.setVolumePricingTiers(c.tiers)));
        EXPECT_EQ(tierMinimums(settings.volumePricingTiers()), c.minimums);
        EXPECT_EQ(settings.defaultProfitability(), c.profitability);
        EXPECT_EQ(settings.maxDiscountRate(), c.maxDiscount);
        // A new installation starts at revision 0, so 1 means exactly one save, which happens for
        // the empty list too. The preferences must carry the same number.
        EXPECT_EQ(installation.service->knownRevision(), 1) << "saved";
        EXPECT_EQ(installation.preferences->getInt("organization_settings_revision"), 1);
    }
}

TEST_F(AppSettingsTest, aRepeatedTierIdentifierKeepsTheFirstAndRenewsTheOthers)
{
    Installation installation;
    AppSettings &settings = *installation.settings;
    // The minimums already ascend, so sorting leaves the order alone and the indexes below match
    // the order given here. An empty identifier is replaced as well as a repeated one.
    run(settings.setVolumePricingTiers({settingsTier("same", 0, 30, 15), settingsTier("same", 40, 20, 10),
                                        settingsTier("", 80, 15, 5)}));
    const std::vector<VolumePricingTier> tiers = settings.volumePricingTiers();
    ASSERT_EQ(tiers.size(), 3u);
    EXPECT_EQ(tiers[0].id(), "same");
    EXPECT_NE(tiers[1].id(), "same");
    EXPECT_FALSE(tiers[2].id().isEmpty());
    EXPECT_NE(tiers[1].id(), tiers[2].id());
    EXPECT_EQ(tiers[1].marginPercent(), 20) << "only the identifier is new";
}

TEST_F(AppSettingsTest, dimensionsAndRatesAreSavedWithRatesRoundedToTwoDecimals)
{
    Installation installation;
    AppSettings &settings = *installation.settings;
    // The fields are full module width and length, half module width and length, the KDV rate,
    // then the USD and EUR rates. Rounding turns 36.456 into 36.46 and 40.004 into 40.00.
    EXPECT_TRUE(run(settings.saveDimensionAndRateParameters({1000, 1100, 500, 1000, 18, 36.456, 40.004})));
    EXPECT_EQ(settings.fullModuleWidth(), 1000);
    EXPECT_EQ(settings.fullModuleLength(), 1100);
    EXPECT_EQ(settings.halfModuleWidth(), 500);
    EXPECT_EQ(settings.halfModuleLength(), 1000);
    EXPECT_EQ(settings.kdvRate(), 18);
    EXPECT_DOUBLE_EQ(settings.usdRate(), 36.46);
    EXPECT_DOUBLE_EQ(settings.eurRate(), 40.0);
    // The rounded rate is what gets stored, so a later load gives the same value as the running
    // store.
    EXPECT_EQ(installation.preferences->getDouble("param_usd_rate"), 36.46);
}

TEST_F(AppSettingsTest, anExchangeRateThatCannotConvertMoneyIsRefusedAndNothingChanges)
{
    // 0.004 is positive but becomes 0.00 at two decimals, so the check has to hold for the rounded
    // rate and not just for the input.
    const double unusable[] = {0, -1, 0.004, std::nan(""), std::numeric_limits<double>::infinity()};
    for (const double rate : unusable) {
        SCOPED_TRACE(rate);
        Installation installation;
        AppSettings &settings = *installation.settings;
        // The bad rate is tried in each position beside a valid 40, so neither currency can escape
        // the check.
        EXPECT_THROW(run(settings.saveDimensionAndRateParameters({900, 900, 450, 900, 10, rate, 40})), ArgumentError);
        EXPECT_THROW(run(settings.saveDimensionAndRateParameters({900, 900, 450, 900, 10, 40, rate})), ArgumentError);
        // This setter is called without run, and its exception reaches the caller directly.
        EXPECT_THROW(settings.setExchangeRates(rate, 40), ArgumentError);
        EXPECT_THROW(settings.setExchangeRates(40, rate), ArgumentError);
        // The defaults are still in place: the refused call carried a width of 900, so finding
        // 1080 shows that the rates are checked before any field is assigned.
        EXPECT_EQ(settings.fullModuleWidth(), 1080);
        EXPECT_EQ(settings.usdRate(), 46);
        EXPECT_EQ(settings.eurRate(), 53);
        EXPECT_EQ(installation.service->knownRevision(), 0) << "nothing saved";
    }
}

TEST_F(AppSettingsTest, isDarkFollowsTheThemeAndInSystemModeTheDesktop)
{
    Installation installation;
    AppSettings &settings = *installation.settings;
    QSignalSpy darkChanged(&settings, &AppSettings::isDarkChanged);
    // The default theme is System and the simulated desktop starts out Light, so the result is
    // false.
    EXPECT_FALSE(settings.isDark());

    // The brightness pointer refers to an object owned by the store, so it is valid only until
    // makeSettings replaces that store.
    installation.brightness->set(PlatformBrightness::Dark);
    EXPECT_TRUE(settings.isDark()) << "no setter called";
    EXPECT_EQ(darkChanged.count(), 1);

    run(settings.setThemeMode(AppSettings::ThemeMode::Light));
    EXPECT_FALSE(settings.isDark());
    // Ends with the desktop dark while the theme is Light, so false can come only from the
    // explicit theme. The last step, back in System mode, then relies on this dark desktop.
    installation.brightness->set(PlatformBrightness::Light);
    installation.brightness->set(PlatformBrightness::Dark);
    EXPECT_FALSE(settings.isDark()) << "an explicit theme ignores the desktop";
    run(settings.setThemeMode(AppSettings::ThemeMode::Dark));
    EXPECT_TRUE(settings.isDark());
    run(settings.setThemeMode(AppSettings::ThemeMode::System));
    EXPECT_TRUE(settings.isDark());
}

TEST_F(AppSettingsTest, theNumberLanguageFollowsTheDeviceLocaleWhenItChanges)
{
    Installation installation;
    // The store was already made with en_US, so this assignment has no effect until the event
    // below is sent.
    installation.deviceLocale = QStringLiteral("fr_CH");
    AppSettings &settings = *installation.settings;
    EXPECT_EQ(settings.numberLangCode(), "en") << "the device locale is taken when the store is made";

    // The locale change event makes the store ask for the device locale name again. sendEvent
    // delivers it before returning and does not take ownership, so the getters can be checked at
    // once and the same event can be sent twice.
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    EXPECT_EQ(settings.numberLangCode(), "de");
    EXPECT_EQ(settings.deviceLocale(), QLocale(QStringLiteral("fr_CH")));

    // The number style becomes tr through the region alone, which requires the raw name, since
    // QLocale has no English for Turkey.
    installation.deviceLocale = QStringLiteral("en_TR");
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    EXPECT_EQ(settings.numberLangCode(), "tr");
    EXPECT_EQ(settings.languageCode(), "en") << "the interface language stays";
}

TEST_F(AppSettingsTest, theProcessWideStoreDrivesTheInterfaceLanguage)
{
    Installation installation;
    AppSettings::Environment environment;
    environment.brightness = std::make_unique<SimulatedSystemBrightness>();
    environment.deviceLocaleName = [] { return QStringLiteral("en_US"); };
    // The second store borrows the preferences and the service from the installation by raw
    // pointer, so it has to be gone before the installation is destroyed.
    environment.preferences = installation.preferences.get();
    environment.organizationSettings = installation.service.get();
    AppSettings::replaceInstanceForTests(std::make_unique<AppSettings>(std::move(environment)));
    run(AppSettings::instance().setLocale(QLocale(QStringLiteral("tr_TR"))));
    EXPECT_EQ(TranslationLanguage::current(), "tr");
    run(AppSettings::instance().setLocale(QLocale(QStringLiteral("de"))));
    EXPECT_EQ(TranslationLanguage::current(), "de");

    // The installation's own store is a separate object that was never made process-wide, so its
    // change to tr must leave the translation language at de.
    run(installation.settings->setLocale(QLocale(QStringLiteral("tr"))));
    EXPECT_EQ(TranslationLanguage::current(), "de") << "only the process-wide store decides";
    // Removing the process-wide store returns the translation language to en and ends the store
    // while the objects it borrows still exist.
    AppSettings::replaceInstanceForTests(nullptr);
    EXPECT_EQ(TranslationLanguage::current(), "en");
}
