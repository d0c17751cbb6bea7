#include "features/offers/services/offer_pdf/offer_pdf_field_formatter.h"

#include "platform/errors/state_error.h"

namespace quorvalin {

// STUB: replaced by the offer PDF layout work.
OfferPdfFormattedFields OfferPdfFieldFormatter::format(const QString &, const Offer &, const TankParametersModel &,
                                                       double)
{
    throw StateError("The offer PDF fields are not built yet");
}

} // namespace quorvalin
