/*
 * Finds which contact details an offer lacks and fills only those from entered values, treating
 * text made of spaces as missing.
 */
#include "features/orders/utils/order_create_contact_policy.h"

#include "core/utils/label_translation.h"
#include "features/offers/models/offer_copy_with.h"

namespace quorvalin::OrderCreateContactPolicy {

bool needsContactName(const Offer &offer)
{
    return offer.contactName().trimmed().isEmpty();
}

bool needsContactPhone(const Offer &offer)
{
    return offer.contactPhone().trimmed().isEmpty();
}

bool needsContactCapture(const Offer &offer)
{
    return needsContactName(offer) || needsContactPhone(offer);
}

Offer mergeContactDetails(const QString &contactName, const QString &contactPhone, const Offer &offer)
{
    // Only an entered name has its capitals normalised. With a stored name "de Vries " the entered
    // one is ignored and "de Vries" is kept in its own casing.
    const QString name =
        needsContactName(offer) ? LabelTranslation::normalizedCapitalWords(contactName) : offer.contactName().trimmed();
    const QString phone = needsContactPhone(offer) ? contactPhone.trimmed() : offer.contactPhone().trimmed();
    return OfferCopyWith::withContactDetails(offer, name, phone);
}

} // namespace quorvalin::OrderCreateContactPolicy
