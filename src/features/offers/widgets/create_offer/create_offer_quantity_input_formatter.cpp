/*
 * Judges each edit of the quantity text as a whole: the result is either the new value or the old
 * one, not a cleaned-up mix, so pasting "1a2" over "5" leaves "5". An empty text passes both
 * tests, so the field can be cleared.
 */
#include "features/offers/widgets/create_offer/create_offer_quantity_input_formatter.h"

#include "features/offers/widgets/create_offer/create_offer_settings_card_rules.h"

namespace quorvalin {

TextEditValue CreateOfferQuantityInputFormatter::formatEditUpdate(const TextEditValue &oldValue, const TextEditValue &newValue) const
{
    if (newValue.text.size() > CreateOfferSettingsCardRules::quantityMaxDigits)
        return oldValue;
    for (const QChar character : newValue.text) {
        if (character < QLatin1Char('0') || character > QLatin1Char('9'))
            return oldValue;
    }
    return newValue;
}

} // namespace quorvalin
