/*
 * Decides whether the typed customer form differs from the offer and whether it passes validation;
 * canSave asks for both. Title, city and contact name are normalised on both sides before
 * comparing, while the phone is converted only on the typed side. Nothing is stored here, so
 * callers ask again after each change.
 */
#include "features/offers/pages/edit_offer_customer/edit_offer_customer_form_policy.h"

#include "common/utils/contact_phone_number.h"
#include "core/utils/label_translation.h"
#include "features/offers/utils/create_offer_customer_validation.h"
#include "features/offers/utils/create_order_contact_validation.h"

namespace quorvalin::EditOfferCustomerFormPolicy {

QString normalizedCustomerText(const QString &text)
{
    return LabelTranslation::normalizedCapitalWords(text);
}

// The null string for blank text compares equal to an empty one, so a missing name and one of
// spaces count as the same.
QString normalizedContactName(const QString &text)
{
    return text.trimmed().isEmpty() ? QString() : LabelTranslation::normalizedCapitalWords(text);
}

QString normalizedContactPhone(const QString &text, const QString &country)
{
    return ContactPhoneNumber::normalizeInputToE164(text, country);
}

bool hasChanges(const EditOfferCustomerFormValues &values, const Offer &offer)
{
    // The offer's phone is only trimmed, so this comparison relies on it being held in the form
    // normalizedContactPhone returns.
    return normalizedCustomerText(values.customerTitle) != normalizedCustomerText(offer.customerTitle().trimmed())
        || normalizedCustomerText(values.city) != normalizedCustomerText(offer.city().trimmed())
        || normalizedContactName(values.contactName) != normalizedContactName(offer.contactName())
        || normalizedContactPhone(values.contactPhone, values.phoneCountry) != offer.contactPhone().trimmed();
}

std::optional<QString> firstFieldError(const EditOfferCustomerFormValues &values, bool requireContactDetails)
{
    if (auto error = CreateOfferCustomerValidation::validateCustomerTitle(values.customerTitle))
        return error;
    if (auto error = CreateOfferCustomerValidation::validateCity(values.city))
        return error;
    // Without the requirement the contact name is not checked at all, and the phone goes to the
    // optional check instead.
    if (requireContactDetails) {
        if (auto error = CreateOrderContactValidation::validateRequiredContactName(values.contactName))
            return error;
        return CreateOrderContactValidation::validateRequiredPhone(values.contactPhone, values.phoneCountry);
    }
    return ContactPhoneNumber::validateOptional(values.contactPhone, values.phoneCountry);
}

bool areRequiredFieldsFilled(const EditOfferCustomerFormValues &values, bool requireContactDetails)
{
    // Goes by the validators, so a field that is filled but rejected gives false too.
    return !firstFieldError(values, requireContactDetails);
}

bool canSave(const EditOfferCustomerFormValues &values, const Offer &offer, bool requireContactDetails)
{
    return hasChanges(values, offer) && areRequiredFieldsFilled(values, requireContactDetails);
}

} // namespace quorvalin::EditOfferCustomerFormPolicy
