#pragma once

#include "features/offers/models/offer.h"
#include "features/offers/pages/edit_offer_customer/edit_offer_customer_form_values.h"
#include "features/offers/pages/edit_offer_customer/edit_offer_customer_save_result.h"

#include <QCoroTask>
#include <QString>

#include <exception>

namespace quorvalin {

// Saves an offer's corrected customer fields: asks the rights and the form rules again, writes
// the normalised fields through the offer store, replaces the offer in the offers list and
// carries the fields to the offer's active orders.
namespace EditOfferCustomerController {

// Customer texts longer than this are cut here before they are written.
inline constexpr int maxFieldLength = 160;

// Fails with a StateError "offer_edit_customer_blocked" when the user may not edit the offer's
// customer data, "edit_offer_customer_save_blocked" when the form may not be saved, and an
// ArgumentError whose message is the first field error key. A failed write changes nothing
// else; a failed order update reaches the caller after the offer was saved and listed.
QCoro::Task<EditOfferCustomerSaveResult> saveCustomerInfo(EditOfferCustomerFormValues values, Offer offer, bool requireContactDetails);

// The text key that tells the user about a failed save.
QString failureMessageKey(const std::exception_ptr &failure);

} // namespace EditOfferCustomerController

} // namespace quorvalin
