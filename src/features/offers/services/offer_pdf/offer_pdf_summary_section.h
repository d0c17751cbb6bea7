#pragma once

#include "common/utils/pdf/pdf_block.h"
#include "features/offers/services/offer_pdf/offer_pdf_page_context.h"

namespace quorvalin {

// The row under the product table: what the price includes (fittings, shipping, assembly, the
// currency notes) beside the totals box with its grand-total band.
namespace OfferPdfSummarySection {

PdfBlock layout(const OfferPdfPageContext &context, double width);

} // namespace OfferPdfSummarySection

} // namespace quorvalin
