/*
 * Places a column of texts and badges beside a framed totals box, each laid out for its own share
 * of the width. The totals are stacked from the top with a running y that ends as the height of
 * the box. Painting is deferred to the callbacks held by the blocks, so these capture what they
 * need by value. The two halves are not stretched to match: the row is as tall as the taller one.
 */
#include "features/offers/services/offer_pdf/offer_pdf_summary_section.h"

#include "common/utils/pdf/pdf_badge.h"
#include "features/offers/services/offer_pdf/offer_pdf_blocks.h"
#include "features/offers/services/offer_pdf/offer_pdf_content.h"
#include "features/offers/services/offer_pdf/offer_pdf_texts.h"
#include "features/offers/utils/revision_offer_pricing.h"

#include <algorithm>

namespace quorvalin {

namespace {

// One flag selects the text, fill, border and ink together, so wording and colours cannot
// disagree.
PdfBlock summaryBadge(const OfferPdfPageContext &context, const QString &excludedText, const QString &includedText, bool excluded,
                      double maxWidth)
{
    const OfferPdfStyles &styles = context.styles;
    const PdfBoxStyle box{.fill = excluded ? styles.excludedFill : styles.includedFill,
                          .border = excluded ? styles.excludedBorder : styles.includedBorder,
                          .radii = PdfCornerRadii::all(4)};
    return PdfBadge::layout(excluded ? excludedText : includedText, styles.label.withColor(excluded ? styles.excludedInk : styles.accent),
                            box, QMarginsF(8, 4, 8, 4), maxWidth, context.device);
}

PdfBlock summaryFittings(const OfferPdfPageContext &context, double width)
{
    const OfferPdfStyles &styles = context.styles;
    const Offer &offer = context.offer();
    // The shipping and assembly badges follow the offer's own flags. The plastic base is shown as
    // included on each offer: it passes false, so its first text is not used.
    QList<PdfBlock> blocks{
        OfferPdfBlocks::text(context, {{OfferPdfBlocks::text(context, "pdf_inc_fittings"), styles.label.withColor(styles.accent)}}, width),
        OfferPdfBlocks::text(context, {{OfferPdfContent::fittingsText(context.payload.needsLadder, context.language()), styles.body}},
                             width),
        PdfBadge::wrapRow({summaryBadge(context, OfferPdfBlocks::text(context, "pdf_exc_shipping"),
                                        OfferPdfBlocks::text(context, "pdf_inc_shipping"), offer.isShippingExcluded(), width),
                           summaryBadge(context, OfferPdfBlocks::text(context, "pdf_exc_assembly"),
                                        OfferPdfBlocks::text(context, "pdf_inc_assembly"), offer.isAssemblyExcluded(), width),
                           summaryBadge(context, {}, OfferPdfBlocks::text(context, "pdf_inc_plastic_base"), false, width)},
                          width, 8, 6)};
    // These sit under the title and under the fittings text. A note adds its gap before its block:
    // with both notes the gaps become 2, 6, 8, 4 for five blocks, and without the rate note 2, 6,
    // 8 for four.
    QList<double> gaps{2, 6};
    // An offer priced in TL gets neither of the currency notes.
    if (offer.currency() != QLatin1String("TL")) {
        const PdfTextStyle note{styles.regular, styles.dark};
        const PdfTextStyle italic = note.withPointSize(7).italic();
        gaps.append(8);
        // The rate note is optional; when it is absent the general currency note moves up into its
        // place, still 8 points under the badges.
        if (context.payload.exchangeRateNote) {
            blocks.append(OfferPdfBlocks::text(context, {{*context.payload.exchangeRateNote, italic}}, width, Qt::AlignLeft, 2));
            gaps.append(4);
        }
        blocks.append(OfferPdfBlocks::text(context, {{OfferPdfBlocks::text(context, "pdf_currency_note"), italic}}, width, Qt::AlignLeft, 3));
    }
    return OfferPdfBlocks::column(width, blocks, gaps);
}

// Lays out one label and amount pair with 8 points of room at each side and 6 above and below. The
// amount is sized first, and the label wraps in what is left.
PdfBlock summaryTotalsLine(const OfferPdfPageContext &context, const QString &label, const QString &amount,
                           const PdfTextStyle &labelStyle, const PdfTextStyle &amountStyle, double width)
{
    const double inner = width - 16;
    // The amount gets its natural width plus one point of slack, but at most 70% of the line. At a
    // width of 216 the inner width is 200: an amount measuring 79 takes 80 and leaves 200 - 80 - 6
    // = 114 for the label, while a very long one stops at 140 and leaves 54.
    const double amountWidth = std::min(inner * 0.7, PdfTextBlock::naturalWidth({{amount, amountStyle}}, context.device) + 1);
    const PdfBlock amountBlock = OfferPdfBlocks::text(context, {{amount, amountStyle}}, amountWidth, Qt::AlignRight, 1);
    const PdfBlock labelBlock =
        OfferPdfBlocks::text(context, {{label, labelStyle}}, std::max(1.0, inner - amountWidth - 6), Qt::AlignLeft, 2);
    const double height = std::max(amountBlock.height(), labelBlock.height());
    // Both vertically centred on the line.
    return OfferPdfBlocks::group(width, height + 12,
                                 {{labelBlock, QPointF(8, 6 + (height - labelBlock.height()) / 2)},
                                  {amountBlock, QPointF(8 + inner - amountWidth, 6 + (height - amountBlock.height()) / 2)}});
}

PdfBlock summaryTotals(const OfferPdfPageContext &context, double width)
{
    const OfferPdfStyles &styles = context.styles;
    const Offer &offer = context.offer();
    const double vatRate = context.payload.vatRate;
    QList<OfferPdfBlocks::Placed> items;
    double y = 0;
    // A VAT-free offer skips the subtotal, the rule and the VAT line, so y stays 0 and the
    // grand-total band is the whole box.
    if (!offer.isVatFree()) {
        const double subtotal = RevisionOfferPricing::billablePriceExclVat(offer, vatRate);
        // VAT is taken as the difference of the two billable prices instead of being worked out
        // from the rate, so subtotal and VAT add up to the inclusive price before formatting: 1200
        // inclusive and 1000 exclusive give 200.
        const double vat = RevisionOfferPricing::billablePriceInclVat(offer) - subtotal;
        const PdfBlock subtotalLine = summaryTotalsLine(context, OfferPdfBlocks::text(context, "pdf_subtotal"),
                                                        OfferPdfBlocks::price(context, subtotal), styles.body, styles.heading, width);
        items.append({subtotalLine, QPointF(0, y)});
        y += subtotalLine.height();
        // Copied because the block is painted later and its callback should not depend on the
        // styles.
        const QColor line = styles.line;
        items.append({PdfBlock(width, 1, [line, width](QPainter &painter, QPointF topLeft) {
                          painter.fillRect(QRectF(topLeft, QSizeF(width, 1)), line);
                      }),
                      QPointF(0, y)});
        y += 1;
        const PdfBlock vatLine =
            summaryTotalsLine(context, OfferPdfTexts::localTranslate(QStringLiteral("vat"), context.language(), vatRate),
                              OfferPdfBlocks::price(context, vat), styles.body, styles.heading, width);
        items.append({vatLine, QPointF(0, y)});
        y += vatLine.height();
    }
    // The grand total arrives already formatted in the payload and is not recomputed from the
    // lines above. The band rounds only its bottom corners when lines stand above it, and all four
    // when it stands alone.
    const PdfBlock bandContent =
        summaryTotalsLine(context, OfferPdfBlocks::text(context, "pdf_grandtotal"), context.payload.fields.grandTotal,
                          styles.heading.withColor(styles.accent), styles.title.withColor(styles.accent), width);
    // The band's text lines get 8 points of room above and below instead of 6.
    const PdfBoxStyle bandStyle{.fill = styles.bandFill,
                                .border = std::nullopt,
                                .radii = offer.isVatFree() ? PdfCornerRadii::all(2.5) : PdfCornerRadii::bottom(2.5)};
    // Adds 2 points above and 2 below the line's own 6. Text 10 high gives a line of 22 and a band
    // of 26, with the content painted 2 points lower.
    const double bandHeight = bandContent.height() + 4;
    items.append({PdfBlock(width, bandHeight,
                           [bandContent, bandStyle, width, bandHeight](QPainter &painter, QPointF topLeft) {
                               PdfBox::paint(painter, QRectF(topLeft, QSizeF(width, bandHeight)), bandStyle);
                               bandContent.paint(painter, topLeft + QPointF(0, 2));
                           }),
                  QPointF(0, y)});
    y += bandHeight;
    const PdfBlock content = OfferPdfBlocks::group(width, y, items);
    const PdfBoxStyle frame = OfferPdfBlocks::lineBox(context);
    // The contents are clipped to the rounded outline so that the band and the rule cannot show
    // outside the corners. The frame comes last, on top of the fills, and after the restore,
    // because the clip would cut off any part of the border that falls outside the outline.
    return PdfBlock(width, y, [content, frame, width, y](QPainter &painter, QPointF topLeft) {
        const QRectF rect(topLeft, QSizeF(width, y));
        painter.save();
        painter.setClipPath(PdfBox::outline(rect, frame.radii), Qt::IntersectClip);
        content.paint(painter, topLeft);
        painter.restore();
        PdfBox::paint(painter, rect, frame);
    });
}

} // namespace

PdfBlock OfferPdfSummarySection::layout(const OfferPdfPageContext &context, double width)
{
    // The 10 is the gutter. A width of 510 gives 325 for the fittings and 175 for the totals,
    // which start at x = 335. The second width is found by subtraction, so the parts add up to the
    // full row.
    const double fittingsWidth = (width - 10) * 65 / 100;
    const double totalsWidth = width - 10 - fittingsWidth;
    const PdfBlock fittings = summaryFittings(context, fittingsWidth);
    const PdfBlock totals = summaryTotals(context, totalsWidth);
    return OfferPdfBlocks::group(width, std::max(fittings.height(), totals.height()),
                                 {{fittings, QPointF(0, 0)}, {totals, QPointF(fittingsWidth + 10, 0)}});
}

} // namespace quorvalin
