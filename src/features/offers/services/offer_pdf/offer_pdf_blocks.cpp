#include "features/offers/services/offer_pdf/offer_pdf_blocks.h"

#include "features/offers/services/offer_pdf/offer_pdf_texts.h"

namespace quorvalin {

namespace {

constexpr double kBlocksShrinkFloor = 6;

} // namespace

PdfBlock OfferPdfBlocks::group(double width, double height, const QList<Placed> &items)
{
    return PdfBlock(width, height, [items](QPainter &painter, QPointF topLeft) {
        for (const Placed &item : items)
            item.block.paint(painter, topLeft + item.at);
    });
}

PdfBlock OfferPdfBlocks::column(double width, const QList<PdfBlock> &blocks, const QList<double> &gaps, Qt::Alignment alignment)
{
    QList<Placed> items;
    double y = 0;
    for (qsizetype index = 0; index < blocks.size(); ++index) {
        const PdfBlock &block = blocks.at(index);
        const double x = alignment & Qt::AlignRight     ? width - block.width()
                         : alignment & Qt::AlignHCenter ? (width - block.width()) / 2
                                                        : 0;
        items.append({block, QPointF(x, y)});
        y += block.height();
        if (index + 1 < blocks.size())
            y += index < gaps.size() ? gaps.at(index) : 0;
    }
    return group(width, y, items);
}

QString OfferPdfBlocks::text(const OfferPdfPageContext &context, const char *key)
{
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
