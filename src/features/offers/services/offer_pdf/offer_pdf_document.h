#pragma once

#include "features/offers/models/offer_pdf_payload.h"

#include <QByteArray>

namespace quorvalin {

// The offer's one-page A4 quotation and sales agreement. Runs on a worker thread: it reads
// nothing but the payload (no settings, storage or network) and keeps no state between calls.
namespace OfferPdfDocument {

// The PDF bytes. A font that cannot be parsed or a missing drawing fails with StateError;
// nothing else fails (missing texts print empty, long texts shrink, then clip).
QByteArray build(const OfferPdfPayload &payload);

// The width in points the isometric drawing is printed at: at most, since a full page shrinks as
// a whole.
double drawingWidth();

} // namespace OfferPdfDocument

} // namespace quorvalin
