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

} // namespace OfferPdfFieldFormatter

} // namespace quorvalin
