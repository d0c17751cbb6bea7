/*
 * Maps a locale to one of three number styles by testing its language first and its region second,
 * with English as the answer when neither matches. Both entry points reduce their input to a pair
 * of codes through LocaleCodes and hand it to resolve, which holds the whole rule.
 */
#include "core/stores/app_settings_number_lang_resolver.h"

#include "core/stores/locale_codes.h"

namespace quorvalin {

QString AppSettingsNumberLangResolver::resolveFromDeviceLocale(const QLocale &deviceLocale)
{
    return resolve(LocaleCodes::languageOf(deviceLocale), LocaleCodes::regionOf(deviceLocale));
}

QString AppSettingsNumberLangResolver::resolveFromLocaleName(const QString &localeName)
{
    return resolve(LocaleCodes::languageOfName(localeName), LocaleCodes::regionOfName(localeName));
}

QString AppSettingsNumberLangResolver::resolve(const QString &languageCode, const QString &regionCode)
{
    const QString language = LocaleCodes::canonicalLanguage(languageCode);
    if (language == QLatin1String("tr"))
        return QStringLiteral("tr");
    if (language == QLatin1String("de"))
        return QStringLiteral("de");
    // Reached only when the language is neither Turkish nor German: "en" with "TR" gives "tr",
    // "fr" with "CH" gives "de", and "fr" with "FR" falls through to "en".
    const QString region = LocaleCodes::canonicalRegion(regionCode);
    if (region == QLatin1String("TR"))
        return QStringLiteral("tr");
    if (region == QLatin1String("DE") || region == QLatin1String("AT") || region == QLatin1String("CH"))
        return QStringLiteral("de");
    return QStringLiteral("en");
}

} // namespace quorvalin
