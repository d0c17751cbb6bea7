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

} // namespace LocaleCodes

} // namespace quorvalin
