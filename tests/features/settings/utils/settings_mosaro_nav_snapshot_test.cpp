/*
 * Checks the texts that the settings menu shows beside its entries. A test fills the inputs,
 * resolves them into a snapshot and compares single labels. Counts of zero leave the price and
 * user labels out, whereas the notifications text is handed through unchanged.
 */
#include "features/settings/utils/settings_mosaro_nav_snapshot.h"

#include "core/utils/label_translation.h"

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

// The key is what sorts a parameter into a group in these cases, so the other values are the same
// for every parameter.
BomPriceParameter parameter(const char *key)
{
    return BomPriceParameter(QString::fromLatin1(key), QString::fromLatin1(key), 1.0, PriceCurrency::Tl);
}

// Takes the expected text from the translation entry itself, so the checks hold whatever the
// language in use.
QString countOf(const char *key, int count)
{
    return LabelTranslation::translate(QString::fromLatin1(key)).replace(QStringLiteral("{count}"), QString::number(count));
}

TEST(SettingsMosaroNavSnapshot, CountsRawMaterialsAndServicesApartFromSteelSheets)
{
    struct Case {
        const char *name;
        std::vector<const char *> keys;
        std::optional<int> rawMaterials;
        std::optional<int> services;
    };
    // Parameters that are neither steel sheets nor services count as raw materials. In the last
    // row sealant, bolt and gasket make 3, labor makes 1 service, and the steel sheet is left out
    // of both. An empty optional means that no label is expected, not a label with 0.
    const std::vector<Case> cases{
        {"nothing", {}, std::nullopt, std::nullopt},
        {"steel sheets alone count as neither", {"steel_stainless", "steel_galvanized"}, std::nullopt, std::nullopt},
        {"every service key", {"labor", "electricity", "transport", "transport_base", "montage", "montage_bonus"}, std::nullopt, 6},
        {"materials beside services and sheets", {"steel_stainless", "sealant", "bolt", "labor", "gasket"}, 3, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SettingsMosaroNavSnapshot::Inputs inputs;
        for (const char *key : c.keys)
            inputs.priceParameters.push_back(parameter(key));
        const SettingsMosaroNavSnapshot snapshot = SettingsMosaroNavSnapshot::resolve(inputs);
        // The expected number becomes a label only where the row gives one.
        EXPECT_EQ(snapshot.rawMaterials, c.rawMaterials ? std::optional(countOf("settings_nav_item_count", *c.rawMaterials)) : std::nullopt);
        EXPECT_EQ(snapshot.services, c.services ? std::optional(countOf("settings_nav_item_count", *c.services)) : std::nullopt);
        // The summary does not depend on the parameters, so it is the same in every row.
        EXPECT_EQ(snapshot.parametersSummary, LabelTranslation::translate(QStringLiteral("settings_nav_parameters_summary")));
    }
}

TEST(SettingsMosaroNavSnapshot, UsersShowOnlyWhenSomebodyIsActiveAndNotificationsPassAsGiven)
{
    SettingsMosaroNavSnapshot::Inputs inputs;
    // Untouched inputs have no active users and no notifications text, and neither entry gets a
    // label.
    EXPECT_EQ(SettingsMosaroNavSnapshot::resolve(inputs).users, std::nullopt);
    EXPECT_EQ(SettingsMosaroNavSnapshot::resolve(inputs).notifications, std::nullopt);
    inputs.activeUserCount = 4;
    // The notifications row shows a count of 0 when its feature gives one.
    inputs.notifications = countOf("settings_nav_notifications_active", 0);
    const SettingsMosaroNavSnapshot snapshot = SettingsMosaroNavSnapshot::resolve(inputs);
    EXPECT_EQ(snapshot.users, countOf("settings_nav_users_active", 4));
    EXPECT_EQ(snapshot.notifications, countOf("settings_nav_notifications_active", 0));
    // Guards the comparison above: if the translation had no {count} placeholder, both sides would
    // still match without showing any number.
    EXPECT_TRUE(countOf("settings_nav_users_active", 4).contains(QLatin1Char('4')));
}

TEST(SettingsMosaroNavSnapshot, ThemeAndLanguageLabels)
{
    // The function returns a translation key, which resolve translates further down.
    EXPECT_EQ(SettingsMosaroNavSnapshot::themeLabelKey(AppSettings::ThemeMode::System), "theme_system");
    EXPECT_EQ(SettingsMosaroNavSnapshot::themeLabelKey(AppSettings::ThemeMode::Light), "theme_light");
    EXPECT_EQ(SettingsMosaroNavSnapshot::themeLabelKey(AppSettings::ThemeMode::Dark), "theme_dark");

    // Each known language is named in its own words, whatever language the interface uses.
    const std::vector<std::pair<const char *, QString>> languages{
        {"tr", QStringLiteral("Türkçe")}, {"en", QStringLiteral("English")}, {"de", QStringLiteral("Deutsch")},
        // Unknown languages show their code; withdrawn codes are replaced first.
        {"fr", QStringLiteral("fr")},     {"iw", QStringLiteral("he")},      {"in", QStringLiteral("id")},
    };
    for (const auto &[code, label] : languages)
        EXPECT_EQ(SettingsMosaroNavSnapshot::languageLabel(QString::fromLatin1(code)), label) << code;

    SettingsMosaroNavSnapshot::Inputs inputs;
    inputs.themeMode = AppSettings::ThemeMode::Dark;
    inputs.languageCode = QStringLiteral("de");
    const SettingsMosaroNavSnapshot snapshot = SettingsMosaroNavSnapshot::resolve(inputs);
    // The theme label passes through its key and the translation, while the language name is used
    // as it is.
    EXPECT_EQ(snapshot.theme, LabelTranslation::translate(QStringLiteral("theme_dark")));
    EXPECT_EQ(snapshot.language, QStringLiteral("Deutsch"));
}

} // namespace
} // namespace quorvalin
