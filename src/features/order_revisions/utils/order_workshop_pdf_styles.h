#pragma once

#include "common/utils/pdf/pdf_text_style.h"
#include "features/order_revisions/utils/order_pdf_palette.h"

#include <QByteArray>

namespace quorvalin {

// The workshop PDF's text styles, made from its two font files, and the palette.
struct OrderWorkshopPdfStyles {
    OrderPdfPalette palette;
    // Printed in the material colour.
    PdfTextStyle materialLine;
    PdfTextStyle documentTitle;
    PdfTextStyle workOrderNumber;
    PdfTextStyle specValue;
    PdfTextStyle compactSpecValue;
    // Gives the spec labels their font; they are drawn at 6.8 pt in the muted colour.
    PdfTextStyle specLabelSource;
    PdfTextStyle sectionTitle;
    PdfTextStyle columnHeader;
    PdfTextStyle body;
    PdfTextStyle smallMuted;
    PdfTextStyle strong;

    // Fails with StateError when a file is not a font.
    static OrderWorkshopPdfStyles create(const QByteArray &regularFont, const QByteArray &boldFont);
};

} // namespace quorvalin
