#pragma once

#include "features/offers/models/offer.h"
#include "features/offers/pages/edit_offer_customer/edit_offer_customer_form_values.h"

#include <QString>

#include <optional>

namespace quorvalin {

// When the customer form of an offer may be saved. Values compare in the form they are saved
// in, so a change of letter case or spacing, or the stored phone typed in national form, is
// no change.
namespace EditOfferCustomerFormPolicy {

// Trimmed, blanks made one, each word capitalised in the interface language.
QString normalizedCustomerText(const QString &text);
// Empty when blank, else as normalizedCustomerText.
QString normalizedContactName(const QString &text);
// International form of a number valid for the country, else the trimmed text.
QString normalizedContactPhone(const QString &text, const QString &country);

bool hasChanges(const EditOfferCustomerFormValues &values, const Offer &offer);
bool areRequiredFieldsFilled(const EditOfferCustomerFormValues &values, bool requireContactDetails);
bool canSave(const EditOfferCustomerFormValues &values, const Offer &offer, bool requireContactDetails);
// The first field error in the order title, city, contact name, phone; none when all pass.
std::optional<QString> firstFieldError(const EditOfferCustomerFormValues &values, bool requireContactDetails);

} // namespace EditOfferCustomerFormPolicy

} // namespace quorvalin
