/*
 * Builds the product table as rows of cells and hands them to the shared table layout. A cell does
 * not hold finished text: it holds a callback that lays the text out once the table passes it the
 * inner width of its column. The header and tank rows are present in each table, and the
 * operational cost row is added only when the revision pricing rules ask for it. Each row must
 * have five cells, one for each column weight.
 */
#include "features/offers/services/offer_pdf/offer_pdf_product_table.h"

#include "common/utils/pdf/pdf_table.h"
#include "features/offers/services/offer_pdf/offer_pdf_blocks.h"
#include "features/offers/services/offer_pdf/offer_pdf_content.h"
#include "features/offers/utils/revision_offer_pricing.h"

#include <algorithm>
#include <cstdint>

namespace quorvalin {

namespace {

// Makes a single-text cell of at most two lines, centred vertically so that short figures sit
// level with the middle of a tall description. Without a fill the cell passes none to the table.
PdfTableCell productCell(const OfferPdfPageContext &context, const QList<PdfTextSpan> &spans, Qt::Alignment alignment,
                         std::optional<QColor> fill = std::nullopt)
{
    // The callback keeps a pointer so that the context and its images are not copied for each
    // cell. The context must therefore live as long as the callbacks can run. The spans are
    // captured by value because callers pass temporaries.
    const OfferPdfPageContext *shared = &context;
    return {.content = [shared, spans, alignment](double inner) { return OfferPdfBlocks::text(*shared, spans, inner, alignment, 2); },
            .padding = QMarginsF(6, 6, 6, 6),
            .fill = fill,
            .verticalAlignment = Qt::AlignVCenter};
}

// Stacks an accent-coloured title of up to two lines over a description of up to four, 4 points
// apart. Both are laid out inside the callback, since their wrapping depends on the column width.
PdfTableCell productTitledCell(const OfferPdfPageContext &context, const QString &title, const QString &description)
{
    const OfferPdfPageContext *shared = &context;
    return {.content =
                [shared, title, description](double inner) {
                    const OfferPdfStyles &styles = shared->styles;
                    return OfferPdfBlocks::column(
                        inner,
                        {OfferPdfBlocks::text(*shared, {{title, styles.title.withColor(styles.accent)}}, inner, Qt::AlignLeft, 2),
                         OfferPdfBlocks::text(*shared, {{description, styles.body}}, inner, Qt::AlignLeft, 4)},
                        {4});
                },
            .padding = QMarginsF(6, 6, 6, 6),
            .verticalAlignment = Qt::AlignVCenter};
}

} // namespace

PdfBlock OfferPdfProductTable::layout(const OfferPdfPageContext &context, double width)
{
    const OfferPdfStyles &styles = context.styles;
    const Offer &offer = context.offer();
    const QString &language = context.language();
    const QColor fill = styles.headerFill;
    QList<QList<PdfTableCell>> rows{
        {productCell(context, {{OfferPdfBlocks::text(context, "pdf_table_product"), styles.label}}, Qt::AlignLeft, fill),
         productCell(context, {{OfferPdfBlocks::text(context, "pdf_qty"), styles.label}}, Qt::AlignHCenter, fill),
         productCell(context, {{OfferPdfBlocks::text(context, "pdf_unit"), styles.label}}, Qt::AlignHCenter, fill),
         productCell(context, {{OfferPdfBlocks::text(context, "pdf_price"), styles.label}}, Qt::AlignRight, fill),
         productCell(context, {{OfferPdfBlocks::text(context, "pdf_table_amount"), styles.label}}, Qt::AlignRight, fill)}};
    // Used only as the divisor of the unit price. A total of 9000 for 3 pieces gives 3000 each; a
    // quantity of 0 divides by 1 and shows 9000 as the unit price, while the quantity cell still
    // prints the stored 0.
    const std::int64_t quantity = std::max<std::int64_t>(1, offer.quantity());
    const QString pieces = OfferPdfBlocks::text(context, "pdf_pcs");
    rows.append({productTitledCell(context, OfferPdfContent::productTitle(offer.material(), language),
                                   OfferPdfContent::productDescription(offer, context.payload.fields.volume, language)),
                 productCell(context, {{QString::number(offer.quantity()), styles.heading}}, Qt::AlignHCenter),
                 productCell(context, {{pieces, styles.heading}}, Qt::AlignHCenter),
                 productCell(context, {{OfferPdfBlocks::price(context, offer.priceExclVat() / double(quantity)), styles.heading}},
                             Qt::AlignRight),
                 productCell(context, {{OfferPdfBlocks::price(context, offer.priceExclVat()), styles.heading}}, Qt::AlignRight)});
    if (RevisionOfferPricing::includesOperationalCostOnOffer(offer)) {
        // The cost is charged as one piece, so the same formatted string serves as unit price and
        // amount.
        const QString cost = OfferPdfBlocks::price(context, RevisionOfferPricing::operationalCostExclVat(offer, context.payload.vatRate));
        rows.append({productTitledCell(context, OfferPdfBlocks::text(context, "pdf_revision_operational_cost"),
                                       OfferPdfBlocks::text(context, "pdf_revision_operational_cost_desc")),
                     productCell(context, {{QStringLiteral("1"), styles.heading}}, Qt::AlignHCenter),
                     productCell(context, {{pieces, styles.heading}}, Qt::AlignHCenter),
                     productCell(context, {{cost, styles.heading}}, Qt::AlignRight),
                     productCell(context, {{cost, styles.heading}}, Qt::AlignRight)});
    }
    // The weights add up to 100 and so read as percentages, with nearly half of the width given to
    // the description.
    return PdfTable::layout(width, {48, 10, 10, 16, 16}, rows, {.box = OfferPdfBlocks::lineBox(context), .rule = styles.line});
}

} // namespace quorvalin
