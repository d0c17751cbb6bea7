/*
 * Lays out the top of the offer page: either the default title alone, or company details between
 * two logo slots, closed by an accent rule. Sizes are fixed at layout time, and the blocks carry
 * copies of what they need, because painting happens after these functions have returned.
 */
#include "features/offers/services/offer_pdf/offer_pdf_header_section.h"

#include "common/utils/pdf/pdf_image_fit.h"
#include "features/offers/services/offer_pdf/offer_pdf_blocks.h"

#include <algorithm>

namespace quorvalin {

namespace {

constexpr double kLogoSlotWidth = 120;
constexpr double kLogoSlotHeight = 56;

PdfBlock headerLogoSlot(const std::optional<QImage> &logo)
{
    // A missing logo adds no height, so the details or the other logo decide how tall the header
    // is.
    if (!logo)
        return PdfBlock::space(kLogoSlotWidth, 0);
    // The slot takes the height of the fitted drawing rather than the full 56, so a wide, flat
    // logo leaves no empty band below it.
    const QRectF drawn = PdfImageFit::contain(logo->size(), QRectF(0, 0, kLogoSlotWidth, kLogoSlotHeight));
    // Copied for the lambda, which must not refer to the context's logo; QImage shares its pixels,
    // so this is cheap.
    const QImage image = *logo;
    const double height = drawn.height();
    return PdfBlock(kLogoSlotWidth, height, [image, height](QPainter &painter, QPointF topLeft) {
        PdfImageFit::paintContained(painter, image, QRectF(topLeft, QSizeF(kLogoSlotWidth, height)));
    });
}

PdfBlock headerContent(const OfferPdfPageContext &context, double width)
{
    const OfferPdfStyles &styles = context.styles;
    const OfferPdfBranding &branding = context.payload.branding;
    // This branch returns before the slots are made, so the title has the full width and no logo
    // is drawn.
    if (branding.shouldShowDefaultOfferTitle())
        return OfferPdfBlocks::text(context, {{OfferPdfBlocks::text(context, "pdf_title"), styles.title.withColor(styles.ink)}}, width,
                                    Qt::AlignHCenter, 2);

    // At a width of 510.28 the details get 510.28 - 240 = 270.28 points.
    const double detailsWidth = width - 2 * kLogoSlotWidth;
    QList<PdfBlock> lines;
    // Holds one entry fewer than lines, as a gap is added only when a line already stands above.
    // Name, address and phone give {2, 0}; an address alone gives none.
    QList<double> gaps;
    if (!branding.companyName.isEmpty()) {
        PdfTextStyle name{styles.bold, styles.ink};
        name = name.withPointSize(8.5);
        lines.append(OfferPdfBlocks::text(context, {{branding.companyName, name}}, detailsWidth, Qt::AlignHCenter, 2));
    }
    if (!branding.address.isEmpty()) {
        if (!lines.isEmpty())
            gaps.append(2);
        QString address = branding.address;
        // The pair goes first; replacing the single characters first would leave two spaces for
        // one line break.
        address.replace(QLatin1String("\r\n"), QLatin1String(" "));
        address.replace(QLatin1Char('\n'), QLatin1Char(' '));
        address.replace(QLatin1Char('\r'), QLatin1Char(' '));
        lines.append(OfferPdfBlocks::text(context, {{address, styles.small}}, detailsWidth, Qt::AlignHCenter, 2));
    }
    // Empty details are skipped before a gap is added, so they leave no trace in the spacing.
    for (const QString &detail : {branding.phone, branding.contactLine, branding.taxOfficeInfo}) {
        if (detail.isEmpty())
            continue;
        if (!lines.isEmpty())
            gaps.append(0);
        lines.append(OfferPdfBlocks::text(context, {{detail, styles.small}}, detailsWidth, Qt::AlignHCenter, 2));
    }
    const PdfBlock details = OfferPdfBlocks::column(detailsWidth, lines, gaps);
    const PdfBlock left = headerLogoSlot(context.leftLogo);
    const PdfBlock right = headerLogoSlot(context.rightLogo);
    // All three parts start at the top; the tallest sets the height.
    const double height = std::max({details.height(), left.height(), right.height()});
    return OfferPdfBlocks::group(width, height,
                                 {{left, QPointF(0, 0)},
                                  {details, QPointF(kLogoSlotWidth, 0)},
                                  {right, QPointF(width - kLogoSlotWidth, 0)}});
}

} // namespace

PdfBlock OfferPdfHeaderSection::layout(const OfferPdfPageContext &context, double width)
{
    const PdfBlock content = headerContent(context, width);
    const QColor accent = context.styles.accent;
    const double ruleTop = content.height() + 8;
    // The rule lies 8 points below the content, is 2 thick and has 8 below it: content 56 high
    // puts it at 64 and makes the block 74 high.
    return PdfBlock(width, ruleTop + 2 + 8, [content, accent, ruleTop, width](QPainter &painter, QPointF topLeft) {
        content.paint(painter, topLeft);
        painter.fillRect(QRectF(topLeft + QPointF(0, ruleTop), QSizeF(width, 2)), accent);
    });
}

} // namespace quorvalin
