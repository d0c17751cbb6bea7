/*
 * Narrows the country list to those that match a typed text. The query is trimmed and lower-cased
 * once, every country in the locale's order is tested against it, and the matches are then sorted
 * again by English name. A blank query skips both the test and the second sort.
 */
#include "common/utils/contact_phone_country_search.h"

#include "common/constants/contact_phone_constants.h"
#include "common/utils/contact_phone_country_order.h"

#include <algorithm>

namespace quorvalin {

namespace {

bool countryMatchesSearch(const QString &country, const QString &needle,
                          const std::function<QString(const QString &)> &translatedName)
{
    const QString dialCode = ContactPhoneConstants::dialCode(country);
    // The needle is already lower-case, so only the country's texts are lowered here. "90" matches
    // the bare calling code, "+90" only the form with the plus, and "+" alone matches every
    // country.
    return country.toLower().contains(needle) || translatedName(country).toLower().contains(needle)
        || ContactPhoneCountryOrder::englishCountryName(country).toLower().contains(needle)
        || dialCode.contains(needle) || (QLatin1Char('+') + dialCode).contains(needle);
}

} // namespace

QStringList ContactPhoneCountrySearch::filteredCountries(const QString &query, const QString &deviceLocaleName,
                                                         const std::function<QString(const QString &)> &translatedName)
{
    const QStringList ordered = ContactPhoneCountryOrder::orderedCountriesForLocale(deviceLocaleName);
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty())
        return ordered;
    QStringList matches;
    for (const QString &country : ordered) {
        if (countryMatchesSearch(country, needle, translatedName))
            matches.append(country);
    }
    // The matches still have the locale's preferred country in front; without this sort it would
    // stay there.
    std::stable_sort(matches.begin(), matches.end(), [](const QString &a, const QString &b) {
        return ContactPhoneCountryOrder::englishCountryName(a) < ContactPhoneCountryOrder::englishCountryName(b);
    });
    return matches;
}

} // namespace quorvalin
