/*
 * Lays out three framed boxes side by side at one common height. The width is split into columns
 * first, and each builder then lays out its content for its own column less the padding. Only when
 * all three heights are known are the frames wrapped around the contents, so a long customer
 * address makes the other two boxes taller as well. The builders share no state beyond the page
 * context, which they only read.
 */
#include "features/offers/services/offer_pdf/offer_pdf_meta_section.h"

#include "common/utils/contact_phone_number.h"
#include "common/utils/pdf/pdf_table.h"
#include "features/offers/services/offer_pdf/offer_pdf_blocks.h"
#include "features/offers/services/offer_pdf/offer_pdf_content.h"

#include <algorithm>

namespace quorvalin {

namespace {

PdfBlock metaCompanyBox(const OfferPdfPageContext &context, double width)
{
    const OfferPdfStyles &styles = context.styles;
    const Offer &offer = context.offer();
    struct Row {
        const char *key;
        QString value;
        // Passed on as the line limit of the value; the label next to it is held to one line.
        int maxLines;
    };
    const QList<Row> rows{{"pdf_customer", offer.customerTitle(), 2},
                          {"pdf_address_lbl", offer.city(), 2},
                          {"pdf_contact", offer.contactName(), 1},
                          {"pdf_irtibat", ContactPhoneNumber::formatForDisplay(offer.contactPhone()), 1}};
    // The labels are measured in upper case because that is how they are drawn. The widest one
    // sets the column, so all values start at the same x.
    double labelWidth = 0;
    for (const Row &row : rows)
        labelWidth = std::max(labelWidth, PdfTextBlock::naturalWidth(
                                              {{OfferPdfBlocks::upper(context, OfferPdfBlocks::text(context, row.key)), styles.label}},
                                              context.device));
    // Labels may take at most half the box. In a box 150 wide a natural label width of 90 is cut
    // to 75, which leaves 150 - 75 - 8 = 67 for the values. The floor of 1 on the value width
    // keeps it positive in a very narrow box.
    labelWidth = std::min(labelWidth, width / 2);
    const double valueWidth = std::max(1.0, width - labelWidth - 8);
    QList<PdfBlock> lines;
    for (const Row &row : rows) {
        const PdfBlock label = OfferPdfBlocks::text(
            context, {{OfferPdfBlocks::upper(context, OfferPdfBlocks::text(context, row.key)), styles.label}}, labelWidth, Qt::AlignLeft, 1);
        const PdfBlock value =
            OfferPdfBlocks::text(context, {{OfferPdfBlocks::upper(context, row.value), styles.body}}, valueWidth, Qt::AlignLeft, row.maxLines);
        // Both texts start at the top of the row, so the label stays level with the first line
        // when the value takes two.
        lines.append(OfferPdfBlocks::group(width, std::max(label.height(), value.height()),
                                           {{label, QPointF(0, 0)}, {value, QPointF(labelWidth + 8, 0)}}));
    }
    return OfferPdfBlocks::column(width, lines, {3, 3, 3});
}

PdfBlock metaPaymentBox(const OfferPdfPageContext &context, double width)
{
    const OfferPdfStyles &styles = context.styles;
    const PdfBlock label = OfferPdfBlocks::text(
        context, {{OfferPdfBlocks::upper(context, OfferPdfBlocks::text(context, "pdf_payment")), styles.label}}, width, Qt::AlignLeft, 1);
    // The value is laid out at 88 points or less even in a wider box, so a long payment type
    // breaks into up to three short lines.
    const PdfBlock value = OfferPdfBlocks::text(context, {{OfferPdfBlocks::upper(context, context.offer().paymentType()), styles.body}},
                                                std::min(88.0, width), Qt::AlignLeft, 3);
    return OfferPdfBlocks::column(width, {label, value}, {3});
}

PdfBlock metaDateBox(const OfferPdfPageContext &context, double width)
{
    const OfferPdfStyles &styles = context.styles;
    const Offer &offer = context.offer();
    // Label and value are two spans of one text, so they are right-aligned and wrapped together.
    // The value is taken as it comes; a caller that wants upper case converts it first, as the
    // offer number does.
    const auto labelled = [&](const char *key, const QString &value) {
        return OfferPdfBlocks::text(
            context,
            {{OfferPdfBlocks::upper(context, OfferPdfBlocks::text(context, key)) + QLatin1Char(' '), styles.label}, {value, styles.body}},
            width, Qt::AlignRight, 2);
    };
    QList<PdfBlock> lines{labelled("pdf_date", context.payload.fields.date),
                          labelled("pdf_offer_no", OfferPdfBlocks::upper(context, offer.offerNumber()))};
    // Each gap belongs under the line of the same index, so gaps must be appended in step with the
    // lines. A plain offer ends with four lines and gaps 3, 5, 0; a revision has five lines and
    // gaps 3, 3, 5, 0.
    QList<double> gaps{3};
    if (offer.isRevision()) {
        lines.append(OfferPdfBlocks::text(context, {{OfferPdfContent::revisedLabel(offer, context.language()), styles.label}}, width,
                                          Qt::AlignRight, 1));
        gaps.append(3);
    }
    gaps.append(5);
    lines.append(OfferPdfBlocks::text(context, {{OfferPdfBlocks::upper(context, OfferPdfBlocks::text(context, "pdf_prepared")), styles.label}},
                                      width, Qt::AlignRight, 1));
    gaps.append(0);
    lines.append(OfferPdfBlocks::text(context, {{OfferPdfBlocks::upper(context, context.payload.preparedByName), styles.body}}, width,
                                      Qt::AlignRight, 2));
    return OfferPdfBlocks::column(width, lines, gaps);
}

} // namespace

PdfBlock OfferPdfMetaSection::layout(const OfferPdfPageContext &context, double width)
{
    // The 16 taken off here is the two gutters of 8 between the three boxes, which the loop below
    // adds back while it moves x.
    const QList<double> widths = PdfTable::columnWidths(width - 16, {3, 1, 1.15});
    const QMarginsF padding(8, 8, 8, 8);
    // Each content is narrower than its column by the left and right padding of 8. This 16, and
    // the one added to the heights below, must change together with the padding.
    const QList<PdfBlock> contents{metaCompanyBox(context, widths.at(0) - 16), metaPaymentBox(context, widths.at(1) - 16),
                                   metaDateBox(context, widths.at(2) - 16)};
    double height = 0;
    for (const PdfBlock &content : contents)
        height = std::max(height, content.height() + 16);
    QList<OfferPdfBlocks::Placed> boxes;
    double x = 0;
    for (qsizetype index = 0; index < contents.size(); ++index) {
        // Passing the shared height to each wrap is what makes the three frames end on the same
        // line.
        boxes.append({PdfBox::wrap(contents.at(index), OfferPdfBlocks::lineBox(context), padding, height), QPointF(x, 0)});
        x += widths.at(index) + 8;
    }
    return OfferPdfBlocks::group(width, height, boxes);
}

} // namespace quorvalin
