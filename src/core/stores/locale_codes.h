#pragma once

#include <QLocale>
#include <QString>

namespace quorvalin {

// Language and region codes of a locale in their canonical form: lower-case languages and
// upper-case regions, withdrawn codes replaced by their successors ("iw" is "he", "DD" is "DE").
// Stateless.
namespace LocaleCodes {

QString canonicalLanguage(const QString &code);
QString canonicalRegion(const QString &code);
// The locale's language ("tr"); "c" for the C locale.
QString languageOf(const QLocale &locale);
// The locale's region ("TR"); empty when it has none.
QString regionOf(const QLocale &locale);
// The same from a locale name as the platform gives it ("en_TR", "de-CH", "zh_Hant_TW",
// "tr_TR.UTF-8@euro"), which may pair a language and region that QLocale cannot hold together.
QString languageOfName(const QString &localeName);
QString regionOfName(const QString &localeName);
// The name of the user's locale: LC_ALL or LANG as set, else QLocale::system()'s name.
QString systemLocaleName();

} // namespace LocaleCodes

} // namespace quorvalin
