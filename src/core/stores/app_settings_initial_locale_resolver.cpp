/*
 * Reduces a locale, a locale name or a language code to an interface language; the first two
 * extract a language code and leave the decision to resolveFromLanguageCode().
 */
#include "core/stores/app_settings_initial_locale_resolver.h"

#include "core/stores/locale_codes.h"

namespace quorvalin {

QString AppSettingsInitialLocaleResolver::resolveFromDeviceLocale(const QLocale &deviceLocale)
{
    return resolveFromLanguageCode(LocaleCodes::languageOf(deviceLocale));
}

QString AppSettingsInitialLocaleResolver::resolveFromLocaleName(const QString &localeName)
{
    return resolveFromLanguageCode(LocaleCodes::languageOfName(localeName));
}

QString AppSettingsInitialLocaleResolver::resolveFromLanguageCode(const QString &languageCode)
{
    const QString language = LocaleCodes::canonicalLanguage(languageCode);
    if (language == QLatin1String("tr") || language == QLatin1String("de"))
        return language;
    // Whatever is neither "tr" nor "de" after canonicalLanguage() ends here.
    return QStringLiteral("en");
}

} // namespace quorvalin
