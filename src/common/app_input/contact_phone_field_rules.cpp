/*
 * Answers the phone field's questions without keeping any state: each method joins the country
 * constants, the translation bridge, the number parser or the country search into one call for
 * QML.
 */
#include "common/app_input/contact_phone_field_rules.h"

#include "common/constants/contact_phone_constants.h"
#include "common/utils/contact_phone_country_search.h"
#include "common/utils/contact_phone_number.h"
#include "core/utils/text_format_bridge.h"

#include <optional>

namespace quorvalin {

QString ContactPhoneFieldRules::dialText(const QString &country)
{
    return QLatin1Char('+') + ContactPhoneConstants::dialCode(country);
}

QString ContactPhoneFieldRules::countryName(const QString &country, const QString &languageLocaleName)
{
    return TextFormatBridge::translate(languageLocaleName, ContactPhoneConstants::countryNameKey(country));
}

QString ContactPhoneFieldRules::textForCountry(const QString &text, const QString &country)
{
    // The text is read against the new country; input that does not parse is kept, so switching
    // countries loses nothing typed.
    const std::optional<ParsedContactPhone> parsed = ContactPhoneNumber::tryParse(text, country);
    return parsed ? ContactPhoneNumber::formatNational(*parsed) : text;
}

QStringList ContactPhoneFieldRules::filteredCountries(const QString &query, const QString &deviceLocaleName,
                                                      const QString &languageLocaleName)
{
    // The lambda refers to languageLocaleName instead of copying it, so it is valid only during
    // this call.
    return ContactPhoneCountrySearch::filteredCountries(
        query, deviceLocaleName, [&](const QString &country) { return countryName(country, languageLocaleName); });
}

} // namespace quorvalin
