/*
 * Thin helpers that bind the general PDF layout and text functions to one offer page: they take
 * language, currency, line style and paint device from the page context, so that sections do not
 * pass them along. They keep no state and paint nothing themselves; they return blocks, strings or
 * styles for the sections to combine.
 */
#include "features/offers/services/offer_pdf/offer_pdf_blocks.h"

#include "features/offers/services/offer_pdf/offer_pdf_texts.h"

namespace quorvalin {

namespace {

// Lower limit, in points, for shrinking a paragraph that has too many lines.
constexpr double kBlocksShrinkFloor = 6;

} // namespace

PdfBlock OfferPdfBlocks::group(double width, double height, const QList<Placed> &items)
{
    return PdfStack::group(width, height, items);
}

PdfBlock OfferPdfBlocks::column(double width, const QList<PdfBlock> &blocks, const QList<double> &gaps, Qt::Alignment alignment)
{
    return PdfStack::column(width, blocks, gaps, alignment);
}

QString OfferPdfBlocks::text(const OfferPdfPageContext &context, const char *key)
{
    // Keys are read as Latin-1, so they must stay within that character set.
    return OfferPdfTexts::pdfTranslate(QString::fromLatin1(key), context.language());
}

QString OfferPdfBlocks::upper(const OfferPdfPageContext &context, const QString &text)
{
    return OfferPdfTexts::upper(text, context.language());
}

PdfBlock OfferPdfBlocks::text(const OfferPdfPageContext &context, const QList<PdfTextSpan> &spans, double width,
                              Qt::Alignment alignment, int maxLines)
{
    return PdfTextBlock::layout(spans, width, {.alignment = alignment, .maxLines = maxLines, .minPointSize = kBlocksShrinkFloor},
                                context.device);
}

QString OfferPdfBlocks::price(const OfferPdfPageContext &context, double amount)
{
    return OfferPdfTexts::formatPrice(context.offer().currency(), context.language(), amount);
}

PdfBoxStyle OfferPdfBlocks::lineBox(const OfferPdfPageContext &context, std::optional<QColor> fill)
{
    return {.fill = fill, .border = context.styles.line, .radii = PdfCornerRadii::all(3)};
}

} // namespace quorvalin
