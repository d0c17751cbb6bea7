#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace quorvalin {

// The search of the phone country picker.
namespace ContactPhoneCountrySearch {

// The countries the picker lists for a query. An empty (or blank) query gives the locale's
// order (ContactPhoneCountryOrder::orderedCountriesForLocale). Otherwise the query, trimmed and
// lower-cased without regard to language, is looked for in each country's lower-case code,
// shown name (translatedName of the country), English name, calling code and "+" with its
// calling code; the matches come in English-name order (code units), the locale's preferred
// country without a place of its own.
QStringList filteredCountries(const QString &query, const QString &deviceLocaleName,
                              const std::function<QString(const QString &country)> &translatedName);

} // namespace ContactPhoneCountrySearch

} // namespace quorvalin
