/*
 * Turns the quantity text into an error key and the VAT switch's state into a label key, keeping
 * no state of its own.
 */
#include "features/offers/widgets/create_offer/create_offer_settings_card_rules.h"

namespace quorvalin {

QString CreateOfferSettingsCardRules::quantityError(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("required_field");
    // Tested before the digits are summed, so value stays at 999 or below and cannot overflow.
    // Leading zeros count: "012" is read as 12, while "0012" is refused.
    if (trimmed.size() > quantityMaxDigits)
        return QStringLiteral("invalid_value");
    int value = 0;
    for (const QChar character : trimmed) {
        if (character < QLatin1Char('0') || character > QLatin1Char('9'))
            return QStringLiteral("invalid_value");
        value = value * 10 + (character.unicode() - '0');
    }
    return value < minQuantity ? QStringLiteral("invalid_value") : QString();
}

QString CreateOfferSettingsCardRules::vatSwitchLabelKey(bool vatIncluded)
{
    return vatIncluded ? QStringLiteral("create_offer_vat_included") : QStringLiteral("create_offer_vat_excluded");
}

} // namespace quorvalin
