#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace quorvalin {

// Numbers shown and typed in the style of a number language: "tr" and "de" write 1.234,5,
// every other code 1,234.5. Callers pass the settings' number language (the device's), not the
// interface language.
namespace LocaleNumberHelper {

bool usesCommaDecimal(const QString &numberLanguage);
QChar groupCharacter(const QString &numberLanguage);
QChar decimalCharacter(const QString &numberLanguage);

// Grouped text of the value. With fractionDigits: exactly that many decimals. Without: no
// decimals for a whole value, else at most two with a trailing zero dropped (2.5, 3 for
// 2.996). Rounds half away from zero on the binary value.
QString format(const QString &numberLanguage, double value,
               std::optional<int> fractionDigits = std::nullopt);

// Strict reading: at most one decimal character, and groups after the first of exactly three
// digits when group characters are used. Nothing for any other text.
std::optional<double> tryParse(const QString &text, const QString &numberLanguage);

// A text typed in one number language written in another (with fractionDigits as format takes
// them); a text that does not read in the old language comes back as typed.
QString reformat(const QString &text, const QString &oldLanguage, const QString &newLanguage,
                 std::optional<int> fractionDigits = std::nullopt);
// "%12,5" for "tr", "12,5 %" for "de", "12.5%" otherwise.
QString formatPercentage(const QString &formattedNumber, const QString &numberLanguage);

} // namespace LocaleNumberHelper

} // namespace quorvalin
