#pragma once

#include "common/utils/pdf/pdf_block.h"
#include "features/offers/services/offer_pdf/offer_pdf_page_context.h"

namespace quorvalin {

// The table of what is sold: the tank (title, description, quantity, unit and total price) and,
// for a revision that carries it, the operational cost.
namespace OfferPdfProductTable {

PdfBlock layout(const OfferPdfPageContext &context, double width);

} // namespace OfferPdfProductTable

} // namespace quorvalin
