/*
 * Builds the text styles of the workshop PDF in one pass, pairing the regular or bold font at a
 * given size with a palette colour.
 */
#include "features/order_revisions/utils/order_workshop_pdf_styles.h"

#include "common/utils/pdf/pdf_font_registry.h"

namespace quorvalin {

OrderWorkshopPdfStyles OrderWorkshopPdfStyles::create(const QByteArray &regularFont, const QByteArray &boldFont)
{
    OrderWorkshopPdfStyles styles;
    // Refers to the palette inside the result, so the text colours and the palette handed to the
    // caller agree. The reference and both lambdas are used only while this function runs.
    const OrderPdfPalette &p = styles.palette;
    const auto regular = [&regularFont](double points, const QColor &color) {
        return PdfTextStyle{PdfFontRegistry::fontOf(regularFont, points), color};
    };
    const auto bold = [&boldFont](double points, const QColor &color) {
        return PdfTextStyle{PdfFontRegistry::fontOf(boldFont, points), color};
    };
    styles.materialLine = bold(7, p.muted);
    styles.documentTitle = bold(21, p.navy);
    styles.workOrderNumber = bold(19, p.navy);
    styles.specValue = bold(15, p.navy);
    styles.compactSpecValue = bold(11.5, p.navy);
    styles.specLabelSource = bold(8, p.navy);
    styles.sectionTitle = bold(8, p.navy);
    styles.columnHeader = bold(6.5, p.muted);
    styles.body = regular(7.5, p.ink);
    styles.smallMuted = regular(6.8, p.muted);
    styles.strong = bold(8.2, p.ink);
    return styles;
}

} // namespace quorvalin
