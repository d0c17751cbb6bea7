/*
 * Rewrites the phone field's text on each edit: text with a leading plus that parses is announced
 * and shown in national form, and the rest is formatted as partial national input for the current
 * country.
 */
#include "common/app_input/contact_phone_input_formatter.h"

#include <optional>

namespace quorvalin {

ContactPhoneInputFormatter::ContactPhoneInputFormatter(QObject *parent) : QObject(parent) {}

TextEditValue ContactPhoneInputFormatter::formatEditUpdate(const TextEditValue & /*oldValue*/,
                                                           const TextEditValue &newValue) const
{
    const QString trimmed = newValue.text.trimmed();
    if (trimmed.startsWith(QLatin1Char('+'))) {
        const std::optional<ParsedContactPhone> parsed = ContactPhoneNumber::tryParse(trimmed, m_country);
        if (parsed) {
            // Calling an empty std::function would throw. The callback runs before the signal, and
            // both run before the new text is returned.
            if (onInternationalNumber)
                onInternationalNumber(*parsed);
            Q_EMIT internationalNumber(parsed->country, parsed->nationalNumber);
            return TextEditValue::withCaretAtEnd(ContactPhoneNumber::formatNational(*parsed));
        }
    }
    // A plus number that does not parse yet also ends here.
    return TextEditValue::withCaretAtEnd(ContactPhoneNumber::formatPartialNationalInput(newValue.text, m_country));
}

void ContactPhoneInputFormatter::setCountry(const QString &country)
{
    if (country == m_country)
        return;
    m_country = country;
    Q_EMIT countryChanged();
}

} // namespace quorvalin
