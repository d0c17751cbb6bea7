#pragma once

#include <QLocale>
#include <QString>

namespace quorvalin {

// The language whose number style (decimal and group characters) the device's locale asks for:
// "tr", "de" or "en". The language decides first, then the region: a French speaker in
// Switzerland writes numbers the German way. Stateless.
namespace AppSettingsNumberLangResolver {

QString resolveFromDeviceLocale(const QLocale &deviceLocale);
// From the name the platform gives ("en_TR"): QLocale cannot hold every such pair.
QString resolveFromLocaleName(const QString &localeName);
// An empty region: the locale has none.
QString resolve(const QString &languageCode, const QString &regionCode);

} // namespace AppSettingsNumberLangResolver

} // namespace quorvalin
