#include "features/offers/services/offer_pdf/offer_pdf_document.h"

#include "platform/errors/state_error.h"

namespace quorvalin {

// STUB: replaced by the offer PDF layout work.
QByteArray OfferPdfDocument::build(const OfferPdfPayload &) { throw StateError("The offer PDF is not built yet"); }

} // namespace quorvalin
