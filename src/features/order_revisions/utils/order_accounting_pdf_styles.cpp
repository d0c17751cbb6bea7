/*
 * Builds the accounting PDF's text styles from the bytes of a regular and a bold font, pairing
 * each point size with a palette colour.
 */
#include "features/order_revisions/utils/order_accounting_pdf_styles.h"

#include "common/utils/pdf/pdf_font_registry.h"

namespace quorvalin {

OrderAccountingPdfStyles OrderAccountingPdfStyles::create(const QByteArray &regularFont, const QByteArray &boldFont)
{
    OrderAccountingPdfStyles styles;
    // Refers to the palette inside the object being filled, so the texts take their colours from
    // the same palette that is returned for cards and lines.
    const OrderPdfPalette &p = styles.palette;
    const auto regular = [&regularFont](double points, const QColor &color) {
        return PdfTextStyle{PdfFontRegistry::fontOf(regularFont, points), color};
    };
    const auto bold = [&boldFont](double points, const QColor &color) {
        return PdfTextStyle{PdfFontRegistry::fontOf(boldFont, points), color};
    };
    styles.documentTitle = bold(21, p.navy);
    styles.workOrderNumber = bold(19, p.navy);
    styles.sectionTitle = bold(8.5, p.navy);
    styles.rowLabel = regular(8.2, p.ink);
    styles.highlightedValue = bold(10, p.navy);
    styles.smallMuted = regular(7, p.muted);
    styles.strong = bold(9, p.ink);
    return styles;
}

} // namespace quorvalin
