#pragma once

#include "common/utils/pdf/pdf_block.h"
#include "features/order_revisions/utils/order_pdf_palette.h"

namespace quorvalin {

// The strip at the top of both order PDFs (and at the foot of the accounting one): 2.5 pt high,
// its first third accent red, the rest navy.
namespace OrderPdfBrandBar {

PdfBlock layout(double width, const OrderPdfPalette &palette);

} // namespace OrderPdfBrandBar

} // namespace quorvalin
