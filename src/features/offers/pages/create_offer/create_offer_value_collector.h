#pragma once

#include "features/offers/controllers/create_offer_controller.h"
#include "features/offers/pages/create_offer/create_offer_form_values.h"

#include <QString>

#include <cstdint>

namespace quorvalin {

// Turns the create offer form into what the offer builder takes; the same for preview, save and
// the discount request.
namespace CreateOfferValueCollector {

// The quantity field's whole number; 1 when the text is not one (an empty field, which only the
// preview lets through).
std::int64_t parseQuantity(const QString &text);
// The trimmed field text, or the generated number when the field is blank.
QString offerNumber(const QString &fieldText, const QString &generated);
// The configurator's payment type when it has one, else the default one.
QString paymentType(const QString &configuratorPaymentType, const QString &initialPaymentType);

// Names as typed (the builder normalises them); the phone in international form when it is
// a valid number of its country, else trimmed.
CreateOfferController::OfferInput collect(const CreateOfferFormValues &values);

} // namespace CreateOfferValueCollector

} // namespace quorvalin
