#pragma once

#include "features/calculator/models/tank_parameters_model.h"
#include "features/offers/models/offer.h"
#include "features/offers/models/offer_pdf_formatted_fields.h"

#include <QString>

namespace quorvalin {

// The offer PDF's printed values, made on the UI thread while the document is prepared. Numbers
// are written in the document's language; vatRate is the VAT percent the grand total uses.
namespace OfferPdfFieldFormatter {

OfferPdfFormattedFields format(const QString &language, const Offer &offer, const TankParametersModel &tank,
                               double vatRate);

// Whole centimetres (half away from zero), then up to the next 10 cm: 3.241 gives 3.30.
double roundToNearestTenCm(double metres);
// Free space the assembly needs on each side: more for tanks of more than two layers (a half
// layer counts).
double clearancePerSideM(const TankParametersModel &tank);
// What the customer pays: without VAT for a VAT-free offer, else with VAT; a customer-borne
// operational cost of a revision included.
double grandTotal(const Offer &offer, double vatRate);

} // namespace OfferPdfFieldFormatter

} // namespace quorvalin
