#pragma once

#include <QLocale>
#include <QString>

namespace quorvalin {

// The interface language of a first run: "tr" or "de" when the device speaks it, else "en". The
// region is not looked at. Stateless.
namespace AppSettingsInitialLocaleResolver {

QString resolveFromDeviceLocale(const QLocale &deviceLocale);
QString resolveFromLocaleName(const QString &localeName);
QString resolveFromLanguageCode(const QString &languageCode);

} // namespace AppSettingsInitialLocaleResolver

} // namespace quorvalin
