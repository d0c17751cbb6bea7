/*
 * Supplies the building blocks of the order PDFs: text, cards, bars, pictures and titles. Layout
 * comes first and yields blocks of known size, whose closures later draw at whatever top left
 * corner they are given. This lets blocks be nested and stacked before anything is painted. The
 * closures hold copies of their content, so the arguments need not outlive the call.
 */
#include "features/order_revisions/utils/order_pdf_blocks.h"

#include "common/utils/pdf/pdf_image_fit.h"
#include "common/utils/pdf/pdf_stack.h"
#include "common/utils/pdf/pdf_text_block.h"

#include <algorithm>

namespace quorvalin {

namespace {

constexpr double kAccentBarWidth = 2.5;
constexpr double kAccentBarHeight = 10;
constexpr double kAccentBarGap = 5;
constexpr double kSubtitleGap = 6;
// About 220 dots per inch on paper.
constexpr double kPicturePixelsPerPoint = 3;

} // namespace

PdfBlock OrderPdfBlocks::text(const QString &text, const PdfTextStyle &style, double width, QPaintDevice *device,
                              const TextRoom &room)
{
    // Widths are raised to at least 1, so a caller whose subtractions leave zero or less still
    // passes a positive width to the layout.
    return PdfTextBlock::layout({{text, style}}, std::max(1.0, width),
                                {.alignment = room.alignment,
                                 .maxLines = room.maxLines,
                                 .maxHeight = room.maxHeight,
                                 .minPointSize = kShrinkFloor},
                                device);
}

double OrderPdfBlocks::textWidth(const QString &text, const PdfTextStyle &style, double maxWidth, QPaintDevice *device)
{
    // The extra 0.5 is slack, so text laid out at its own measured width does not wrap over a
    // rounding difference. The cap wins over the slack.
    return std::min(maxWidth, PdfTextBlock::naturalWidth({{text, style}}, device) + 0.5);
}

PdfBlock OrderPdfBlocks::card(const PdfBlock &content, const PdfBoxStyle &style, const QMarginsF &padding,
                              std::optional<double> fixedHeight)
{
    const double width = content.width() + padding.left() + padding.right();
    // A fixed height replaces the measured one without resizing the content; whatever sticks out
    // is clipped when painted.
    const double height = fixedHeight.value_or(content.height() + padding.top() + padding.bottom());
    return PdfBlock(width, height, [content, style, padding, width, height](QPainter &painter, QPointF topLeft) {
        const QRectF rect(topLeft, QSizeF(width, height));
        PdfBox::paint(painter, rect, {.fill = style.fill, .border = std::nullopt, .radii = style.radii});
        // The clip must end before the border is drawn. The border comes last, over the content,
        // so tints that reach the edge cannot cover it.
        painter.save();
        painter.setClipPath(PdfBox::outline(rect, style.radii), Qt::IntersectClip);
        content.paint(painter, topLeft + QPointF(padding.left(), padding.top()));
        painter.restore();
        PdfBox::paint(painter, rect, {.fill = std::nullopt, .border = style.border, .borderWidth = style.borderWidth, .radii = style.radii});
    });
}

PdfBlock OrderPdfBlocks::bar(double width, double height, const QColor &color, double radius)
{
    return PdfBlock(width, height, [width, height, color, radius](QPainter &painter, QPointF topLeft) {
        PdfBox::paint(painter, QRectF(topLeft, QSizeF(width, height)), {.fill = color, .radii = PdfCornerRadii::all(radius)});
    });
}

PdfBlock OrderPdfBlocks::picture(const QImage &image, double width, double height)
{
    // The PDF embeds and compresses every pixel it is given: more than the print needs only
    // costs time and size.
    const QSizeF shown = PdfImageFit::contain(image.size(), QRectF(0, 0, width, height)).size();
    QImage fitted = image;
    // Only clearly oversized images are reduced, with a quarter of tolerance. Shown 200 points
    // wide, the target is 600 pixels and the limit 750: an image of 2000 pixels is scaled down,
    // one of 700 stays as it is. Small images are never enlarged here, and an empty shown size
    // skips the scaling.
    if (!shown.isEmpty() && image.width() > shown.width() * kPicturePixelsPerPoint * 1.25)
        fitted = image.scaled((shown * kPicturePixelsPerPoint).toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return PdfBlock(width, height, [fitted, width, height](QPainter &painter, QPointF topLeft) {
        PdfImageFit::paintContained(painter, fitted, QRectF(topLeft, QSizeF(width, height)));
    });
}

PdfBlock OrderPdfBlocks::accentTitle(const AccentTitle &title, double width, QPaintDevice *device)
{
    const PdfBlock accent = bar(kAccentBarWidth, kAccentBarHeight, title.barColor, 1);
    double room = std::max(1.0, width - kAccentBarWidth - kAccentBarGap);
    std::optional<PdfBlock> subtitle;
    if (title.subtitle && !title.subtitle->isEmpty()) {
        // The subtitle gives way to the title: it takes at most half of the line.
        const double subtitleWidth = textWidth(*title.subtitle, title.subtitleStyle, room / 2, device);
        subtitle = text(*title.subtitle, title.subtitleStyle, subtitleWidth, device, {.alignment = Qt::AlignRight});
        // At a width of 207.5 the bar and its gap leave 200. A long subtitle is held to 100, and
        // the title then gets 94 after the gap of 6. A short subtitle takes only its own width and
        // leaves the rest to the title.
        room = std::max(1.0, room - subtitleWidth - kSubtitleGap);
    }
    const PdfBlock heading = text(title.title, title.titleStyle, room, device);
    const PdfBlock left = PdfStack::row({accent, PdfBlock::space(kAccentBarGap, 0), heading}, 0, Qt::AlignVCenter);
    // The taller side sets the height and the other is centred against it, so a wrapped title and
    // a one-line subtitle share a middle line.
    const double height = std::max(left.height(), subtitle ? subtitle->height() : 0.0);
    QList<PdfStack::Placed> items{{left, QPointF(0, (height - left.height()) / 2)}};
    if (subtitle)
        items.append({*subtitle, QPointF(width - subtitle->width(), (height - subtitle->height()) / 2)});
    return PdfStack::group(width, height, items);
}

PdfBlock OrderPdfBlocks::titleStrip(const PdfBlock &content, double width, const QColor &fill, const QColor &lineColor,
                                    double lineWidth, const QMarginsF &padding, double topRadius)
{
    const double height = content.height() + padding.top() + padding.bottom();
    return PdfBlock(width, height, [=](QPainter &painter, QPointF topLeft) {
        const QRectF rect(topLeft, QSizeF(width, height));
        PdfBox::paint(painter, rect, {.fill = fill, .radii = {topRadius, topRadius, 0, 0}});
        // The line is drawn over the lower edge of the fill and counts within the strip's height.
        // The bottom corners are square so that it runs the full width and meets the rows below.
        painter.fillRect(QRectF(rect.left(), rect.bottom() - lineWidth, width, lineWidth), lineColor);
        content.paint(painter, topLeft + QPointF(padding.left(), padding.top()));
    });
}

} // namespace quorvalin
