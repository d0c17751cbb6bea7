#pragma once

#include "common/utils/pdf/pdf_block.h"
#include "features/offers/services/offer_pdf/offer_pdf_page_context.h"

namespace quorvalin {

// The offer page's technical and contract part: the isometric drawing with the assembly
// conditions beside the tank properties, the sheet thicknesses and the contract articles; the
// special notes box below it.
namespace OfferPdfTechSection {

// The fixed height of the contract box; its articles shrink, then lose their end, to stay in it.
inline constexpr double kContractBoxHeight = 185.5;

PdfBlock layoutRow(const OfferPdfPageContext &context, double width);
// The width in points of the isometric drawing in its frame, in a row of the given width.
double isometricImageWidth(double rowWidth);
// Nothing when the notes are blank; the notes shrink, then lose their end, to stay within
// maxHeight.
std::optional<PdfBlock> layoutSpecialNotes(const OfferPdfPageContext &context, double width, double maxHeight);

} // namespace OfferPdfTechSection

} // namespace quorvalin
