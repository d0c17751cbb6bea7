#pragma once

#include <QString>
#include <QStringList>

namespace quorvalin {

// The countries a contact phone may belong to and the order the country picker lists them in.
// Countries are ISO 3166 two-letter codes in upper case, as the phone-number library names its
// regions.
namespace ContactPhoneCountryOrder {

// "TR", wherever no country is given or none can be found.
inline const QString kDefaultCountry = QStringLiteral("TR");

// The 34 supported countries in their fixed order (the order stored numbers are tried in).
const QStringList &supportedCountries();
bool isSupported(const QString &country);
// The country of a locale name ("de_AT", "en-GB", "tr"): its region when supported, else by
// language ("tr" TR, "de" DE, "en" GB), else GB.
QString preferredCountryForLocale(const QString &localeName);
// The preferred country first, then the others by their English names.
QStringList orderedCountriesForLocale(const QString &localeName);
// The English name; a country outside the table gives its code.
QString englishCountryName(const QString &country);

} // namespace ContactPhoneCountryOrder

} // namespace quorvalin
