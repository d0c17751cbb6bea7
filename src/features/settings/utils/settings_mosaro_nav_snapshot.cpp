/*
 * Builds the texts of the settings navigation rows from one set of inputs. resolve sorts the price
 * parameters by key into raw materials and services, turns the counts into translated texts and
 * adds the theme and language labels. Texts are translated during the call, so a snapshot keeps
 * its wording until another is resolved.
 */
#include "features/settings/utils/settings_mosaro_nav_snapshot.h"

#include "core/utils/label_translation.h"

#include <QHash>

namespace quorvalin {

namespace {

// The ISO 639 codes withdrawn in favour of others, as locales may still carry them.
QString withoutDeprecatedCode(const QString &code)
{
    static const QHash<QString, QString> replacements{
        {QStringLiteral("in"), QStringLiteral("id")}, {QStringLiteral("iw"), QStringLiteral("he")},
        {QStringLiteral("ji"), QStringLiteral("yi")}, {QStringLiteral("jw"), QStringLiteral("jv")},
        {QStringLiteral("mo"), QStringLiteral("ro")},
    };
    // The whole code must match: "iw" gives "he", while a code that is not listed comes back
    // unchanged.
    return replacements.value(code, code);
}

std::optional<QString> nonZeroCount(const QString &key, int count)
{
    // Zero gives no value instead of a text with 0 in it.
    if (count == 0)
        return std::nullopt;
    return SettingsMosaroNavSnapshot::countText(key, count);
}

} // namespace

bool SettingsMosaroNavSnapshot::isServiceParameterKey(const QString &key)
{
    // The match is exact and case-sensitive. A service key missing from this list is counted as a
    // raw material, unless it is a steel sheet key.
    static const QStringList services{QStringLiteral("labor"),     QStringLiteral("electricity"),
                                      QStringLiteral("transport"), QStringLiteral("transport_base"),
                                      QStringLiteral("montage"),   QStringLiteral("montage_bonus")};
    return services.contains(key);
}

bool SettingsMosaroNavSnapshot::isRawMaterialParameterKey(const QString &key)
{
    return !isServiceParameterKey(key) && !isSteelSheetPriceParameterKey(key);
}

QString SettingsMosaroNavSnapshot::themeLabelKey(AppSettings::ThemeMode mode)
{
    switch (mode) {
    case AppSettings::ThemeMode::Dark:
        return QStringLiteral("theme_dark");
    case AppSettings::ThemeMode::Light:
        return QStringLiteral("theme_light");
    // System shares the last return with any value outside the enumeration. Without a default
    // label the compiler can warn when a mode is added.
    case AppSettings::ThemeMode::System:
        break;
    }
    return QStringLiteral("theme_system");
}

QString SettingsMosaroNavSnapshot::languageLabel(const QString &languageCode)
{
    // Replaced before the comparisons, so the fallback at the end shows the current code: "iw" is
    // displayed as "he".
    const QString code = withoutDeprecatedCode(languageCode);
    if (code == QLatin1String("tr"))
        return QStringLiteral("Türkçe");
    if (code == QLatin1String("en"))
        return QStringLiteral("English");
    if (code == QLatin1String("de"))
        return QStringLiteral("Deutsch");
    return code;
}

QString SettingsMosaroNavSnapshot::countText(const QString &key, int count)
{
    // The placeholder is part of the translated text, so the number can go in only after
    // translation.
    return LabelTranslation::translate(key).replace(QLatin1String("{count}"), QString::number(count));
}

SettingsMosaroNavSnapshot SettingsMosaroNavSnapshot::resolve(const Inputs &inputs)
{
    int rawMaterials = 0;
    int services = 0;
    // Steel sheet parameters enter neither count. The tests follow isRawMaterialParameterKey, so a
    // change to one belongs in the other.
    for (const BomPriceParameter &parameter : inputs.priceParameters) {
        if (isServiceParameterKey(parameter.key()))
            ++services;
        else if (!isSteelSheetPriceParameterKey(parameter.key()))
            ++rawMaterials;
    }
    SettingsMosaroNavSnapshot snapshot;
    snapshot.parametersSummary = LabelTranslation::translate(QStringLiteral("settings_nav_parameters_summary"));
    snapshot.rawMaterials = nonZeroCount(QStringLiteral("settings_nav_item_count"), rawMaterials);
    snapshot.services = nonZeroCount(QStringLiteral("settings_nav_item_count"), services);
    snapshot.users = nonZeroCount(QStringLiteral("settings_nav_users_active"), inputs.activeUserCount);
    snapshot.notifications = inputs.notifications;
    snapshot.theme = LabelTranslation::translate(themeLabelKey(inputs.themeMode));
    snapshot.language = languageLabel(inputs.languageCode);
    return snapshot;
}

} // namespace quorvalin
