/*
 * Checks the customer card's fields by handing each text to a shared validator, whose empty
 * optional becomes "" here. The single-field checks and footerMessages call the same validators
 * with the same requireContactDetails switch, so they judge a text alike. footerMessages gathers
 * the error keys in field order, and footerMessagesOf turns them into a few distinct translated
 * lines.
 */
#include "features/offers/widgets/create_offer/create_offer_customer_card_rules.h"

#include "common/utils/contact_phone_number.h"
#include "core/utils/label_translation.h"
#include "features/offers/utils/create_offer_customer_validation.h"
#include "features/offers/utils/create_order_contact_validation.h"
#include "features/offers/utils/offer_customer_suggestions.h"

namespace quorvalin {

QString CreateOfferCustomerCardRules::customerTitleError(const QString &text)
{
    return CreateOfferCustomerValidation::validateCustomerTitle(text).value_or(QString());
}

QString CreateOfferCustomerCardRules::cityError(const QString &text)
{
    return CreateOfferCustomerValidation::validateCity(text).value_or(QString());
}

QString CreateOfferCustomerCardRules::contactNameError(const QString &text, bool requireContactDetails)
{
    if (!requireContactDetails)
        return {};
    return CreateOrderContactValidation::validateRequiredContactName(text).value_or(QString());
}

QString CreateOfferCustomerCardRules::phoneError(const QString &text, const QString &country, bool requireContactDetails)
{
    // The phone is checked in both cases and only the validator changes, unlike the contact name,
    // which goes unchecked when contact details are not required.
    const std::optional<QString> error = requireContactDetails ? CreateOrderContactValidation::validateRequiredPhone(text, country)
                                                               : ContactPhoneNumber::validateOptional(text, country);
    return error.value_or(QString());
}

QStringList CreateOfferCustomerCardRules::filterOptions(const QStringList &options, const QString &typed)
{
    return OfferCustomerSuggestions::filterOptions(options, typed);
}

QStringList CreateOfferCustomerCardRules::footerMessages(const QString &customerTitle, const QString &city, const QString &contactName,
                                                         const QString &phone, const QString &country, bool requireContactDetails,
                                                         const QString &language)
{
    Q_UNUSED(language);
    std::vector<std::optional<QString>> keys;
    // The order of these pushes is the order of the footer lines, and it decides which errors are
    // kept once the limit is reached.
    keys.push_back(CreateOfferCustomerValidation::validateCustomerTitle(customerTitle));
    keys.push_back(CreateOfferCustomerValidation::validateCity(city));
    if (requireContactDetails)
        keys.push_back(CreateOrderContactValidation::validateRequiredContactName(contactName));
    keys.push_back(requireContactDetails ? CreateOrderContactValidation::validateRequiredPhone(phone, country)
                                         : ContactPhoneNumber::validateOptional(phone, country));
    return footerMessagesOf(keys, [](const QString &key) { return LabelTranslation::translate(key); });
}

QStringList CreateOfferCustomerCardRules::footerMessagesOf(const std::vector<std::optional<QString>> &errorKeys,
                                                           const std::function<QString(const QString &)> &translate)
{
    QStringList messages;
    for (const std::optional<QString> &key : errorKeys) {
        // The limit counts the messages kept, not the keys read, so skipped keys and repeated
        // texts take no place: of four keys with "required_field" first, the other three can all
        // show.
        if (messages.size() >= maxFooterMessages)
            break;
        if (!key || key->isEmpty() || *key == QLatin1String("required_field"))
            continue;
        const QString message = translate(*key);
        // Compared after translation, so two different keys with the same text still give one
        // line.
        if (!messages.contains(message))
            messages.append(message);
    }
    return messages;
}

} // namespace quorvalin
