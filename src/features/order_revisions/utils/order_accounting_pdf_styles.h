#pragma once

#include "common/utils/pdf/pdf_text_style.h"
#include "features/order_revisions/utils/order_pdf_palette.h"

#include <QByteArray>

namespace quorvalin {

// The accounting PDF's text styles, made from its two font files, and the palette.
struct OrderAccountingPdfStyles {
    OrderPdfPalette palette;
    PdfTextStyle documentTitle;
    PdfTextStyle workOrderNumber;
    PdfTextStyle sectionTitle;
    // The label of an ordinary row.
    PdfTextStyle rowLabel;
    // The value of a highlighted row.
    PdfTextStyle highlightedValue;
    PdfTextStyle smallMuted;
    // Values of ordinary rows, labels of highlighted ones, summary values, the revised label.
    PdfTextStyle strong;

    // Fails with StateError when a file is not a font.
    static OrderAccountingPdfStyles create(const QByteArray &regularFont, const QByteArray &boldFont);
};

} // namespace quorvalin
