#pragma once

#include "common/utils/pdf/pdf_block.h"
#include "features/offers/services/offer_pdf/offer_pdf_page_context.h"

namespace quorvalin {

// The row of three boxes under the header: the customer, the payment type, and the date, number
// and preparer of the offer.
namespace OfferPdfMetaSection {

PdfBlock layout(const OfferPdfPageContext &context, double width);

} // namespace OfferPdfMetaSection

} // namespace quorvalin
