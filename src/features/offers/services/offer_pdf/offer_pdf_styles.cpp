/*
 * Turns two font files into five text styles, bold for title, heading and label and regular for
 * body and small, each paired with a palette colour.
 */
#include "features/offers/services/offer_pdf/offer_pdf_styles.h"

#include "common/utils/pdf/pdf_font_registry.h"

namespace quorvalin {

OfferPdfStyles OfferPdfStyles::create(const QByteArray &regularFont, const QByteArray &boldFont)
{
    OfferPdfStyles styles;
    styles.regular = PdfFontRegistry::fontOf(regularFont, 8);
    styles.bold = PdfFontRegistry::fontOf(boldFont, 8);
    // Resizes a copy, so the two base fonts stay at 8 points.
    const auto sized = [](const QFont &font, double points) {
        QFont result = font;
        result.setPointSizeF(points);
        return result;
    };
    styles.title = {sized(styles.bold, 10), styles.ink};
    styles.heading = {sized(styles.bold, 9), styles.dark};
    styles.body = {sized(styles.regular, 8), styles.slate};
    styles.label = {sized(styles.bold, 8), styles.dark};
    styles.small = {sized(styles.regular, 7), styles.slate};
    return styles;
}

} // namespace quorvalin
