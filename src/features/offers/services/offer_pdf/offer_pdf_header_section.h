#pragma once

#include "common/utils/pdf/pdf_block.h"
#include "features/offers/services/offer_pdf/offer_pdf_page_context.h"

namespace quorvalin {

// The top of the offer page: the company's details between its two logos (or the default title
// when the branding asks for it), above the accent rule.
namespace OfferPdfHeaderSection {

PdfBlock layout(const OfferPdfPageContext &context, double width);

} // namespace OfferPdfHeaderSection

} // namespace quorvalin
