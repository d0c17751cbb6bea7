/*
 * Builds the offer PDF in memory: decodes the logos, lays out all sections as blocks, measures
 * them and then paints them on a single A4 page. Layout comes before painting because the room for
 * the notes and the scale of the whole page depend on the heights of the other blocks. The
 * sections share one page context holding the payload, styles, images and the writer as measuring
 * device. Lengths are in points, which holds only while the writer's resolution is 72.
 */
#include "features/offers/services/offer_pdf/offer_pdf_document.h"

#include "features/offers/services/offer_pdf/offer_pdf_blocks.h"
#include "features/offers/services/offer_pdf/offer_pdf_header_section.h"
#include "features/offers/services/offer_pdf/offer_pdf_meta_section.h"
#include "features/offers/services/offer_pdf/offer_pdf_page_context.h"
#include "features/offers/services/offer_pdf/offer_pdf_product_table.h"
#include "features/offers/services/offer_pdf/offer_pdf_styles.h"
#include "features/offers/services/offer_pdf/offer_pdf_summary_section.h"
#include "features/offers/services/offer_pdf/offer_pdf_tech_section.h"
#include "platform/errors/state_error.h"

#include <QBuffer>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <utility>

namespace quorvalin {

namespace {

constexpr double kPageWidth = 595.28;
constexpr double kPageHeight = 841.89;
constexpr double kMarginX = 42.5;
constexpr double kMarginY = 34;
// 595.28 - 85 = 510.28 points wide, and below 841.89 - 68 = 773.89 points high.
constexpr double kContentWidth = kPageWidth - 2 * kMarginX;
constexpr double kContentHeight = kPageHeight - 2 * kMarginY;
constexpr double kSignatureFootGap = 26;
constexpr double kMinimumNotesHeight = 32;
// Between the last section and the signatures when the page is full.
constexpr double kMinimumSignatureSpace = 8;
// Logos larger than this are not drawn: decoding them would take too much memory on the worker.
constexpr qint64 kLogoPixelLimit = 40'000'000;

PdfBlock docSignatures(const OfferPdfPageContext &context)
{
    const OfferPdfStyles &styles = context.styles;
    // Two columns with 40 points between them: (510.28 - 40) / 2 = 235.14, so the seller's starts
    // at 275.14.
    const double columnWidth = (kContentWidth - 40) / 2;
    const PdfTextStyle title = styles.heading.withColor(QColor(0x64, 0x74, 0x8b));
    const PdfTextStyle faint = styles.body.withColor(QColor(0x94, 0xa3, 0xb8));
    const auto column = [&](const char *key, const QString &line) {
        QList<PdfBlock> blocks{OfferPdfBlocks::text(context, {{OfferPdfBlocks::upper(context, OfferPdfBlocks::text(context, key)), title}},
                                                    columnWidth, Qt::AlignHCenter, 1)};
        // Without a company name the seller's column has no second line and is shorter; the group
        // takes the taller height.
        if (!line.isEmpty())
            blocks.append(OfferPdfBlocks::text(context, {{line, faint}}, columnWidth, Qt::AlignHCenter, 2));
        // Empty room for the stamp and signature.
        blocks.append(PdfBlock::space(columnWidth, 35));
        return OfferPdfBlocks::column(columnWidth, blocks, {0, 0});
    };
    const PdfBlock buyer = column("pdf_buyer_sig", OfferPdfBlocks::text(context, "pdf_stamp_sig"));
    const PdfBlock seller = column("pdf_seller_sig", context.payload.branding.companyName);
    return OfferPdfBlocks::group(kContentWidth, std::max(buyer.height(), seller.height()),
                                 {{buyer, QPointF(0, 0)}, {seller, QPointF(columnWidth + 40, 0)}});
}

std::optional<QImage> docDecodeLogo(const std::optional<QByteArray> &bytes)
{
    if (!bytes || bytes->isEmpty())
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(*bytes);
    QImageReader reader(&buffer);
    // The size is asked for before any pixels are decoded, so an oversized logo is turned away
    // cheaply. A format that declares no size goes on to read().
    const QSize declared = reader.size();
    // The cast makes the product 64-bit; two int sides could overflow. 8000 by 5000 is exactly the
    // limit and is still drawn.
    if (declared.isValid() && qint64(declared.width()) * declared.height() > kLogoPixelLimit)
        return std::nullopt;
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

void docPaintPage(QPainter &painter, const OfferPdfPageContext &context)
{
    const PdfBlock header = OfferPdfHeaderSection::layout(context, kContentWidth);
    const PdfBlock meta = OfferPdfMetaSection::layout(context, kContentWidth);
    const PdfBlock table = OfferPdfProductTable::layout(context, kContentWidth);
    const PdfBlock summary = OfferPdfSummarySection::layout(context, kContentWidth);
    const PdfBlock tech = OfferPdfTechSection::layoutRow(context, kContentWidth);
    const PdfBlock signatures = docSignatures(context);
    // The gaps 10, 10 and 12 repeat those in the paint list below; change them together, or the
    // measured height no longer matches what is painted.
    const double fixed = header.height() + meta.height() + 10 + table.height() + 10 + summary.height() + 12
                         + tech.height() + kMinimumSignatureSpace + signatures.height() + kSignatureFootGap;
    // The notes get what the page has left, and room for two lines at least.
    const std::optional<PdfBlock> notes = OfferPdfTechSection::layoutSpecialNotes(
        context, kContentWidth, std::max(kMinimumNotesHeight, kContentHeight - fixed - 10));
    const double total = fixed + (notes ? notes->height() + 10 : 0);

    // Content that still does not fit is drawn smaller as a whole: the page never continues.
    const double scale = total > kContentHeight ? kContentHeight / total : 1;
    painter.save();
    // Shrunken content is centred between the side margins: at scale 0.9 it moves 25.51 points
    // right. The translation precedes the scaling so that it stays in page points.
    painter.translate(kMarginX + (kContentWidth - kContentWidth * scale) / 2, kMarginY);
    painter.scale(scale, scale);
    // Measured before scaling. On a roomy page the signatures sit at the foot of the content area;
    // on an overfull one they follow the content, and the scale brings total back to the page
    // height.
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

double OfferPdfDocument::drawingWidth()
{
    // Uses the same content width as the page, so the image prepared for the payload and its
    // printed place agree.
    return OfferPdfTechSection::isometricImageWidth(kContentWidth);
}

QByteArray OfferPdfDocument::build(const OfferPdfPayload &payload)
{
    const OfferPdfStyles styles = OfferPdfStyles::create(payload.regularFont, payload.boldFont);
    const QImage &isometric = payload.isometric;
    // Checked before the buffer is opened, so a missing drawing leaves no half-written document.
    if (isometric.isNull())
        throw StateError(QStringLiteral("The isometric drawing is missing"));

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the writer before the buffer is read. The painter is declared after
        // the writer and so is destroyed first, also when an exception leaves the scope.
        QPdfWriter writer(&buffer);
        // One device unit becomes one point, the unit of all the layout constants.
        writer.setResolution(72);
        // No margins in the page layout: docPaintPage applies its own from the paper's corner.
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
        // Ending the painter finishes the PDF; without it the bytes would be incomplete.
        painter.end();
    }
    return buffer.data();
}

} // namespace quorvalin
