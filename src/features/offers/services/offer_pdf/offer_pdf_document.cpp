#include "features/offers/services/offer_pdf/offer_pdf_document.h"

#include "common/utils/contact_phone_number.h"
#include "common/utils/pdf/pdf_badge.h"
#include "common/utils/pdf/pdf_box.h"
#include "common/utils/pdf/pdf_image_fit.h"
#include "common/utils/pdf/pdf_table.h"
#include "common/utils/pdf/pdf_text_block.h"
#include "features/offers/services/offer_pdf/offer_pdf_content.h"
#include "features/offers/services/offer_pdf/offer_pdf_page_context.h"
#include "features/offers/services/offer_pdf/offer_pdf_styles.h"
#include "features/offers/services/offer_pdf/offer_pdf_tech_section.h"
#include "features/offers/services/offer_pdf/offer_pdf_texts.h"
#include "features/offers/utils/revision_offer_pricing.h"
#include "platform/errors/state_error.h"

#include <QBuffer>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace quorvalin {

namespace {

constexpr double kPageWidth = 595.28;
constexpr double kPageHeight = 841.89;
constexpr double kMarginX = 42.5;
constexpr double kMarginY = 34;
constexpr double kContentWidth = kPageWidth - 2 * kMarginX;
constexpr double kContentHeight = kPageHeight - 2 * kMarginY;
constexpr double kShrinkFloor = 6;
constexpr double kLogoSlotWidth = 120;
constexpr double kLogoSlotHeight = 56;
constexpr double kSignatureFootGap = 26;
constexpr double kMinimumNotesHeight = 32;
// Between the last section and the signatures when the page is full.
constexpr double kMinimumSignatureSpace = 8;
// Logos larger than this are not drawn: decoding them would take too much memory on the worker.
constexpr qint64 kLogoPixelLimit = 40'000'000;

struct DocPlaced {
    PdfBlock block;
    QPointF at;
};

PdfBlock docGroup(double width, double height, const QList<DocPlaced> &items)
{
    return PdfBlock(width, height, [items](QPainter &painter, QPointF topLeft) {
        for (const DocPlaced &item : items)
            item.block.paint(painter, topLeft + item.at);
    });
}

// Blocks one under the other; gaps[i] follows block i. Narrower blocks are placed by alignment.
PdfBlock docColumn(double width, const QList<PdfBlock> &blocks, const QList<double> &gaps,
                   Qt::Alignment alignment = Qt::AlignLeft)
{
    QList<DocPlaced> items;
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
    return docGroup(width, y, items);
}

QString docText(const OfferPdfPageContext &context, const char *key)
{
    return OfferPdfTexts::pdfTranslate(QString::fromLatin1(key), context.language());
}

QString docUpper(const OfferPdfPageContext &context, const QString &text)
{
    return OfferPdfTexts::upper(text, context.language());
}

PdfBlock docText(const OfferPdfPageContext &context, const QList<PdfTextSpan> &spans, double width,
                 Qt::Alignment alignment = Qt::AlignLeft, int maxLines = 0)
{
    return PdfTextBlock::layout(spans, width,
                                {.alignment = alignment, .maxLines = maxLines, .minPointSize = kShrinkFloor},
                                context.device);
}

QString docPrice(const OfferPdfPageContext &context, double amount)
{
    return OfferPdfTexts::formatPrice(context.offer().currency(), context.language(), amount);
}

PdfBoxStyle docLineBox(const OfferPdfPageContext &context, std::optional<QColor> fill = std::nullopt)
{
    return {.fill = fill, .border = context.styles.line, .radii = PdfCornerRadii::all(3)};
}

// ---- Header ----

PdfBlock docLogoSlot(const std::optional<QImage> &logo)
{
    if (!logo)
        return PdfBlock::space(kLogoSlotWidth, 0);
    const QRectF drawn = PdfImageFit::contain(logo->size(), QRectF(0, 0, kLogoSlotWidth, kLogoSlotHeight));
    const QImage image = *logo;
    const double height = drawn.height();
    return PdfBlock(kLogoSlotWidth, height, [image, height](QPainter &painter, QPointF topLeft) {
        PdfImageFit::paintContained(painter, image, QRectF(topLeft, QSizeF(kLogoSlotWidth, height)));
    });
}

PdfBlock docHeaderContent(const OfferPdfPageContext &context)
{
    const OfferPdfStyles &styles = context.styles;
    const OfferPdfBranding &branding = context.payload.branding;
    if (branding.shouldShowDefaultOfferTitle())
        return docText(context, {{docText(context, "pdf_title"), styles.title.withColor(styles.ink)}}, kContentWidth,
                       Qt::AlignHCenter, 2);

    const double detailsWidth = kContentWidth - 2 * kLogoSlotWidth;
    QList<PdfBlock> lines;
    QList<double> gaps;
    if (!branding.companyName.isEmpty()) {
        PdfTextStyle name{styles.bold, styles.ink};
        name = name.withPointSize(8.5);
        lines.append(docText(context, {{branding.companyName, name}}, detailsWidth, Qt::AlignHCenter, 2));
    }
    if (!branding.address.isEmpty()) {
        if (!lines.isEmpty())
            gaps.append(2);
        QString address = branding.address;
        address.replace(QLatin1String("\r\n"), QLatin1String(" "));
        address.replace(QLatin1Char('\n'), QLatin1Char(' '));
        address.replace(QLatin1Char('\r'), QLatin1Char(' '));
        lines.append(docText(context, {{address, styles.small}}, detailsWidth, Qt::AlignHCenter, 2));
    }
    for (const QString &detail : {branding.phone, branding.contactLine, branding.taxOfficeInfo}) {
        if (detail.isEmpty())
            continue;
        if (!lines.isEmpty())
            gaps.append(0);
        lines.append(docText(context, {{detail, styles.small}}, detailsWidth, Qt::AlignHCenter, 2));
    }
    const PdfBlock details = docColumn(detailsWidth, lines, gaps);
    const PdfBlock left = docLogoSlot(context.leftLogo);
    const PdfBlock right = docLogoSlot(context.rightLogo);
    const double height = std::max({details.height(), left.height(), right.height()});
    return docGroup(kContentWidth, height,
                    {{left, QPointF(0, 0)},
                     {details, QPointF(kLogoSlotWidth, 0)},
                     {right, QPointF(kContentWidth - kLogoSlotWidth, 0)}});
}

PdfBlock docHeader(const OfferPdfPageContext &context)
{
    const PdfBlock content = docHeaderContent(context);
    const QColor accent = context.styles.accent;
    const double ruleTop = content.height() + 8;
    return PdfBlock(kContentWidth, ruleTop + 2 + 8, [content, accent, ruleTop](QPainter &painter, QPointF topLeft) {
        content.paint(painter, topLeft);
        painter.fillRect(QRectF(topLeft + QPointF(0, ruleTop), QSizeF(kContentWidth, 2)), accent);
    });
}

// ---- Meta row ----

PdfBlock docCompanyBox(const OfferPdfPageContext &context, double width)
{
    const OfferPdfStyles &styles = context.styles;
    const Offer &offer = context.offer();
    struct Row {
        const char *key;
        QString value;
        int maxLines;
    };
    const QList<Row> rows{{"pdf_customer", offer.customerTitle(), 2},
                          {"pdf_address_lbl", offer.city(), 2},
                          {"pdf_contact", offer.contactName(), 1},
                          {"pdf_irtibat", ContactPhoneNumber::formatForDisplay(offer.contactPhone()), 1}};
    double labelWidth = 0;
    for (const Row &row : rows)
        labelWidth = std::max(labelWidth, PdfTextBlock::naturalWidth({{docUpper(context, docText(context, row.key)),
                                                                       styles.label}},
                                                                     context.device));
    labelWidth = std::min(labelWidth, width / 2);
    const double valueWidth = std::max(1.0, width - labelWidth - 8);
    QList<PdfBlock> lines;
    for (const Row &row : rows) {
        const PdfBlock label = docText(context, {{docUpper(context, docText(context, row.key)), styles.label}}, labelWidth,
                                       Qt::AlignLeft, 1);
        const PdfBlock value = docText(context, {{docUpper(context, row.value), styles.body}}, valueWidth, Qt::AlignLeft,
                                       row.maxLines);
        lines.append(docGroup(width, std::max(label.height(), value.height()),
                              {{label, QPointF(0, 0)}, {value, QPointF(labelWidth + 8, 0)}}));
    }
    return docColumn(width, lines, {3, 3, 3});
}

PdfBlock docPaymentBox(const OfferPdfPageContext &context, double width)
{
    const OfferPdfStyles &styles = context.styles;
    const PdfBlock label = docText(context, {{docUpper(context, docText(context, "pdf_payment")), styles.label}}, width,
                                   Qt::AlignLeft, 1);
    const PdfBlock value = docText(context, {{docUpper(context, context.offer().paymentType()), styles.body}},
                                   std::min(88.0, width), Qt::AlignLeft, 3);
    return docColumn(width, {label, value}, {3});
}

PdfBlock docDateBox(const OfferPdfPageContext &context, double width)
{
    const OfferPdfStyles &styles = context.styles;
    const Offer &offer = context.offer();
    const auto labelled = [&](const char *key, const QString &value) {
        return docText(context,
                       {{docUpper(context, docText(context, key)) + QLatin1Char(' '), styles.label}, {value, styles.body}},
                       width, Qt::AlignRight, 2);
    };
    QList<PdfBlock> lines{labelled("pdf_date", context.payload.fields.date),
                          labelled("pdf_offer_no", docUpper(context, offer.offerNumber()))};
    QList<double> gaps{3};
    if (offer.isRevision()) {
        lines.append(docText(context, {{OfferPdfContent::revisedLabel(offer, context.language()), styles.label}}, width,
                             Qt::AlignRight, 1));
        gaps.append(3);
    }
    gaps.append(5);
    lines.append(docText(context, {{docUpper(context, docText(context, "pdf_prepared")), styles.label}}, width,
                         Qt::AlignRight, 1));
    gaps.append(0);
    lines.append(docText(context, {{docUpper(context, context.payload.preparedByName), styles.body}}, width,
                         Qt::AlignRight, 2));
    return docColumn(width, lines, gaps);
}

PdfBlock docMeta(const OfferPdfPageContext &context)
{
    const QList<double> widths = PdfTable::columnWidths(kContentWidth - 16, {3, 1, 1.15});
    const QMarginsF padding(8, 8, 8, 8);
    const QList<PdfBlock> contents{docCompanyBox(context, widths.at(0) - 16), docPaymentBox(context, widths.at(1) - 16),
                                   docDateBox(context, widths.at(2) - 16)};
    double height = 0;
    for (const PdfBlock &content : contents)
        height = std::max(height, content.height() + 16);
    QList<DocPlaced> boxes;
    double x = 0;
    for (qsizetype index = 0; index < contents.size(); ++index) {
        boxes.append({PdfBox::wrap(contents.at(index), docLineBox(context), padding, height), QPointF(x, 0)});
        x += widths.at(index) + 8;
    }
    return docGroup(kContentWidth, height, boxes);
}

// ---- Product table ----

PdfTableCell docCell(const OfferPdfPageContext &context, const QList<PdfTextSpan> &spans, Qt::Alignment alignment,
                     std::optional<QColor> fill = std::nullopt)
{
    const OfferPdfPageContext *shared = &context;
    return {.content = [shared, spans, alignment](double inner) { return docText(*shared, spans, inner, alignment, 2); },
            .padding = QMarginsF(6, 6, 6, 6),
            .fill = fill,
            .verticalAlignment = Qt::AlignVCenter};
}

PdfTableCell docTitledCell(const OfferPdfPageContext &context, const QString &title, const QString &description)
{
    const OfferPdfPageContext *shared = &context;
    return {.content =
                [shared, title, description](double inner) {
                    const OfferPdfStyles &styles = shared->styles;
                    return docColumn(inner,
                                     {docText(*shared, {{title, styles.title.withColor(styles.accent)}}, inner,
                                              Qt::AlignLeft, 2),
                                      docText(*shared, {{description, styles.body}}, inner, Qt::AlignLeft, 4)},
                                     {4});
                },
            .padding = QMarginsF(6, 6, 6, 6),
            .verticalAlignment = Qt::AlignVCenter};
}

PdfBlock docProductTable(const OfferPdfPageContext &context)
{
    const OfferPdfStyles &styles = context.styles;
    const Offer &offer = context.offer();
    const QString &language = context.language();
    const QColor fill = styles.headerFill;
    QList<QList<PdfTableCell>> rows{
        {docCell(context, {{docText(context, "pdf_table_product"), styles.label}}, Qt::AlignLeft, fill),
         docCell(context, {{docText(context, "pdf_qty"), styles.label}}, Qt::AlignHCenter, fill),
         docCell(context, {{docText(context, "pdf_unit"), styles.label}}, Qt::AlignHCenter, fill),
         docCell(context, {{docText(context, "pdf_price"), styles.label}}, Qt::AlignRight, fill),
         docCell(context, {{docText(context, "pdf_table_amount"), styles.label}}, Qt::AlignRight, fill)}};
    const std::int64_t quantity = std::max<std::int64_t>(1, offer.quantity());
    const QString pieces = docText(context, "pdf_pcs");
    rows.append({docTitledCell(context, OfferPdfContent::productTitle(offer.material(), language),
                               OfferPdfContent::productDescription(offer, context.payload.fields.volume, language)),
                 docCell(context, {{QString::number(offer.quantity()), styles.heading}}, Qt::AlignHCenter),
                 docCell(context, {{pieces, styles.heading}}, Qt::AlignHCenter),
                 docCell(context, {{docPrice(context, offer.priceExclVat() / double(quantity)), styles.heading}},
                         Qt::AlignRight),
                 docCell(context, {{docPrice(context, offer.priceExclVat()), styles.heading}}, Qt::AlignRight)});
    if (RevisionOfferPricing::includesOperationalCostOnOffer(offer)) {
        const QString cost =
            docPrice(context, RevisionOfferPricing::operationalCostExclVat(offer, context.payload.vatRate));
        rows.append({docTitledCell(context, docText(context, "pdf_revision_operational_cost"),
                                   docText(context, "pdf_revision_operational_cost_desc")),
                     docCell(context, {{QStringLiteral("1"), styles.heading}}, Qt::AlignHCenter),
                     docCell(context, {{pieces, styles.heading}}, Qt::AlignHCenter),
                     docCell(context, {{cost, styles.heading}}, Qt::AlignRight),
                     docCell(context, {{cost, styles.heading}}, Qt::AlignRight)});
    }
    return PdfTable::layout(kContentWidth, {48, 10, 10, 16, 16}, rows,
                            {.box = docLineBox(context), .rule = styles.line});
}

// ---- Summary ----

PdfBlock docBadge(const OfferPdfPageContext &context, const QString &excludedText, const QString &includedText,
                  bool excluded, double maxWidth)
{
    const OfferPdfStyles &styles = context.styles;
    const PdfBoxStyle box{.fill = excluded ? styles.excludedFill : styles.includedFill,
                          .border = excluded ? styles.excludedBorder : styles.includedBorder,
                          .radii = PdfCornerRadii::all(4)};
    return PdfBadge::layout(excluded ? excludedText : includedText,
                            styles.label.withColor(excluded ? styles.excludedInk : styles.accent), box,
                            QMarginsF(8, 4, 8, 4), maxWidth, context.device);
}

PdfBlock docFittings(const OfferPdfPageContext &context, double width)
{
    const OfferPdfStyles &styles = context.styles;
    const Offer &offer = context.offer();
    QList<PdfBlock> blocks{
        docText(context, {{docText(context, "pdf_inc_fittings"), styles.label.withColor(styles.accent)}}, width),
        docText(context, {{OfferPdfContent::fittingsText(context.payload.needsLadder, context.language()), styles.body}},
                width),
        PdfBadge::wrapRow({docBadge(context, docText(context, "pdf_exc_shipping"), docText(context, "pdf_inc_shipping"),
                                    offer.isShippingExcluded(), width),
                           docBadge(context, docText(context, "pdf_exc_assembly"), docText(context, "pdf_inc_assembly"),
                                    offer.isAssemblyExcluded(), width),
                           docBadge(context, {}, docText(context, "pdf_inc_plastic_base"), false, width)},
                          width, 8, 6)};
    QList<double> gaps{2, 6};
    if (offer.currency() != QLatin1String("TL")) {
        const PdfTextStyle note{styles.regular, styles.dark};
        const PdfTextStyle italic = note.withPointSize(7).italic();
        gaps.append(8);
        if (context.payload.exchangeRateNote) {
            blocks.append(docText(context, {{*context.payload.exchangeRateNote, italic}}, width, Qt::AlignLeft, 2));
            gaps.append(4);
        }
        blocks.append(docText(context, {{docText(context, "pdf_currency_note"), italic}}, width, Qt::AlignLeft, 3));
    }
    return docColumn(width, blocks, gaps);
}

PdfBlock docTotalsLine(const OfferPdfPageContext &context, const QString &label, const QString &amount,
                       const PdfTextStyle &labelStyle, const PdfTextStyle &amountStyle, double width)
{
    const double inner = width - 16;
    const double amountWidth = std::min(inner * 0.7, PdfTextBlock::naturalWidth({{amount, amountStyle}}, context.device) + 1);
    const PdfBlock amountBlock = docText(context, {{amount, amountStyle}}, amountWidth, Qt::AlignRight, 1);
    const PdfBlock labelBlock =
        docText(context, {{label, labelStyle}}, std::max(1.0, inner - amountWidth - 6), Qt::AlignLeft, 2);
    const double height = std::max(amountBlock.height(), labelBlock.height());
    // Both vertically centred on the line.
    return docGroup(width, height + 12,
                    {{labelBlock, QPointF(8, 6 + (height - labelBlock.height()) / 2)},
                     {amountBlock, QPointF(8 + inner - amountWidth, 6 + (height - amountBlock.height()) / 2)}});
}

PdfBlock docTotals(const OfferPdfPageContext &context, double width)
{
    const OfferPdfStyles &styles = context.styles;
    const Offer &offer = context.offer();
    const double vatRate = context.payload.vatRate;
    QList<DocPlaced> items;
    double y = 0;
    if (!offer.isVatFree()) {
        const double subtotal = RevisionOfferPricing::billablePriceExclVat(offer, vatRate);
        const double vat = RevisionOfferPricing::billablePriceInclVat(offer) - subtotal;
        const PdfBlock subtotalLine = docTotalsLine(context, docText(context, "pdf_subtotal"), docPrice(context, subtotal),
                                                    styles.body, styles.heading, width);
        items.append({subtotalLine, QPointF(0, y)});
        y += subtotalLine.height();
        const QColor line = styles.line;
        items.append({PdfBlock(width, 1, [line, width](QPainter &painter, QPointF topLeft) {
                          painter.fillRect(QRectF(topLeft, QSizeF(width, 1)), line);
                      }),
                      QPointF(0, y)});
        y += 1;
        const PdfBlock vatLine =
            docTotalsLine(context, OfferPdfTexts::localTranslate(QStringLiteral("vat"), context.language(), vatRate),
                          docPrice(context, vat), styles.body, styles.heading, width);
        items.append({vatLine, QPointF(0, y)});
        y += vatLine.height();
    }
    const PdfBlock bandContent =
        docTotalsLine(context, docText(context, "pdf_grandtotal"), context.payload.fields.grandTotal,
                      styles.heading.withColor(styles.accent), styles.title.withColor(styles.accent), width);
    // The band's text lines get 8 points of room above and below instead of 6.
    const PdfBoxStyle bandStyle{.fill = styles.bandFill,
                                .border = std::nullopt,
                                .radii = offer.isVatFree() ? PdfCornerRadii::all(2.5) : PdfCornerRadii::bottom(2.5)};
    const double bandHeight = bandContent.height() + 4;
    items.append({PdfBlock(width, bandHeight,
                           [bandContent, bandStyle, width, bandHeight](QPainter &painter, QPointF topLeft) {
                               PdfBox::paint(painter, QRectF(topLeft, QSizeF(width, bandHeight)), bandStyle);
                               bandContent.paint(painter, topLeft + QPointF(0, 2));
                           }),
                  QPointF(0, y)});
    y += bandHeight;
    const PdfBlock content = docGroup(width, y, items);
    const PdfBoxStyle frame = docLineBox(context);
    return PdfBlock(width, y, [content, frame, width, y](QPainter &painter, QPointF topLeft) {
        const QRectF rect(topLeft, QSizeF(width, y));
        painter.save();
        painter.setClipPath(PdfBox::outline(rect, frame.radii), Qt::IntersectClip);
        content.paint(painter, topLeft);
        painter.restore();
        PdfBox::paint(painter, rect, frame);
    });
}

PdfBlock docSummary(const OfferPdfPageContext &context)
{
    const double fittingsWidth = (kContentWidth - 10) * 65 / 100;
    const double totalsWidth = kContentWidth - 10 - fittingsWidth;
    const PdfBlock fittings = docFittings(context, fittingsWidth);
    const PdfBlock totals = docTotals(context, totalsWidth);
    return docGroup(kContentWidth, std::max(fittings.height(), totals.height()),
                    {{fittings, QPointF(0, 0)}, {totals, QPointF(fittingsWidth + 10, 0)}});
}

// ---- Signatures ----

PdfBlock docSignatures(const OfferPdfPageContext &context)
{
    const OfferPdfStyles &styles = context.styles;
    const double columnWidth = (kContentWidth - 40) / 2;
    const PdfTextStyle title = styles.heading.withColor(QColor(0x64, 0x74, 0x8b));
    const PdfTextStyle faint = styles.body.withColor(QColor(0x94, 0xa3, 0xb8));
    const auto column = [&](const char *key, const QString &line) {
        QList<PdfBlock> blocks{
            docText(context, {{docUpper(context, docText(context, key)), title}}, columnWidth, Qt::AlignHCenter, 1)};
        if (!line.isEmpty())
            blocks.append(docText(context, {{line, faint}}, columnWidth, Qt::AlignHCenter, 2));
        blocks.append(PdfBlock::space(columnWidth, 35));
        return docColumn(columnWidth, blocks, {0, 0});
    };
    const PdfBlock buyer = column("pdf_buyer_sig", docText(context, "pdf_stamp_sig"));
    const PdfBlock seller = column("pdf_seller_sig", context.payload.branding.companyName);
    return docGroup(kContentWidth, std::max(buyer.height(), seller.height()),
                    {{buyer, QPointF(0, 0)}, {seller, QPointF(columnWidth + 40, 0)}});
}

// ---- Page ----

std::optional<QImage> docDecodeLogo(const std::optional<QByteArray> &bytes)
{
    if (!bytes || bytes->isEmpty())
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(*bytes);
    QImageReader reader(&buffer);
    const QSize declared = reader.size();
    if (declared.isValid() && qint64(declared.width()) * declared.height() > kLogoPixelLimit)
        return std::nullopt;
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

void docPaintPage(QPainter &painter, const OfferPdfPageContext &context)
{
    const PdfBlock header = docHeader(context);
    const PdfBlock meta = docMeta(context);
    const PdfBlock table = docProductTable(context);
    const PdfBlock summary = docSummary(context);
    const PdfBlock tech = OfferPdfTechSection::layoutRow(context, kContentWidth);
    const PdfBlock signatures = docSignatures(context);
    const double fixed = header.height() + meta.height() + 10 + table.height() + 10 + summary.height() + 12
                         + tech.height() + kMinimumSignatureSpace + signatures.height() + kSignatureFootGap;
    // The notes get what the page has left, and room for two lines at least.
    const std::optional<PdfBlock> notes = OfferPdfTechSection::layoutSpecialNotes(
        context, kContentWidth, std::max(kMinimumNotesHeight, kContentHeight - fixed - 10));
    const double total = fixed + (notes ? notes->height() + 10 : 0);

    // Content that still does not fit is drawn smaller as a whole: the page never continues.
    const double scale = total > kContentHeight ? kContentHeight / total : 1;
    painter.save();
    painter.translate(kMarginX + (kContentWidth - kContentWidth * scale) / 2, kMarginY);
    painter.scale(scale, scale);
    const double height = std::max(total, kContentHeight);
    double y = 0;
    for (const auto &[block, gapAfter] : QList<std::pair<PdfBlock, double>>{
             {header, 0}, {meta, 10}, {table, 10}, {summary, 12}, {tech, 0}}) {
        block.paint(painter, QPointF(0, y));
        y += block.height() + gapAfter;
    }
    if (notes)
        notes->paint(painter, QPointF(0, y + 10));
    signatures.paint(painter, QPointF(0, height - kSignatureFootGap - signatures.height()));
    painter.restore();
}

} // namespace

QByteArray OfferPdfDocument::build(const OfferPdfPayload &payload)
{
    const OfferPdfStyles styles = OfferPdfStyles::create(payload.regularFont, payload.boldFont);
    const QImage isometric = QImage::fromData(payload.isometricPng);
    if (isometric.isNull())
        throw StateError(QStringLiteral("The isometric drawing cannot be decoded"));

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setCreator(QString());
        const OfferPdfPageContext context{.payload = payload,
                                          .styles = styles,
                                          .isometric = isometric,
                                          .leftLogo = docDecodeLogo(payload.branding.leftLogo),
                                          .rightLogo = docDecodeLogo(payload.branding.rightLogo),
                                          .device = &writer};
        QPainter painter;
        if (!painter.begin(&writer))
            throw StateError(QStringLiteral("The offer PDF cannot be written"));
        docPaintPage(painter, context);
        painter.end();
    }
    return buffer.data();
}

} // namespace quorvalin
