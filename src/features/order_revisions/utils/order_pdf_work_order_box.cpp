/*
 * Stacks the number, the optional revised label and the date in a tinted card, then paints the red
 * edge bar over it. The label text is made separately by revisedLabel, whose result fits the
 * optional field of Content, so an order without a revision simply has one line less.
 */
#include "features/order_revisions/utils/order_pdf_work_order_box.h"

#include "common/utils/pdf/pdf_stack.h"
#include "core/utils/label_translation.h"
#include "features/offers/services/offer_pdf/offer_pdf_texts.h"
#include "features/order_revisions/utils/order_pdf_blocks.h"

namespace quorvalin {

namespace {

constexpr double kBoxBorderWidth = 1.2;
constexpr double kBoxRadius = 6;
constexpr double kEdgeBarWidth = 2.5;
constexpr double kLineGap = 2;
const QMarginsF kBoxPadding(10, 6, 8, 6);

} // namespace

PdfBlock OrderPdfWorkOrderBox::layout(const Content &content, const Styles &styles, const OrderPdfPalette &palette,
                                      QPaintDevice *device)
{
    // The width left for text: 108 - 10 - 8 = 90.
    const double inner = kWidth - kBoxPadding.left() - kBoxPadding.right();
    // The line limit stays at its default of one, so a long number shrinks and is then shortened
    // instead of wrapping.
    const OrderPdfBlocks::TextRoom right{.alignment = Qt::AlignRight};
    QList<PdfBlock> lines{OrderPdfBlocks::text(content.number, styles.number, inner, device, right)};
    if (content.revisedLabel)
        lines.append(OrderPdfBlocks::text(*content.revisedLabel, styles.revisedLabel, inner, device, right));
    lines.append(OrderPdfBlocks::text(content.dateLine, styles.dateLine, inner, device, right));
    const PdfBlock column = PdfStack::column(inner, lines, {kLineGap, kLineGap});
    const PdfBlock box = OrderPdfBlocks::card(column,
                                              {.fill = palette.cardTint,
                                               .border = palette.navy,
                                               .borderWidth = kBoxBorderWidth,
                                               .radii = PdfCornerRadii::all(kBoxRadius)},
                                              kBoxPadding);
    const QColor red = palette.accentRed;
    return PdfBlock(box.width(), box.height(), [box, red](QPainter &painter, QPointF topLeft) {
        // The card goes first, because the bar has to cover the left border.
        box.paint(painter, topLeft);
        const QRectF rect(topLeft, QSizeF(box.width(), box.height()));
        painter.save();
        // Clipping to the card's own outline keeps the bar inside the rounded corners.
        // Intersecting respects a clip that is already set, and save and restore keep this one
        // from reaching later blocks.
        painter.setClipPath(PdfBox::outline(rect, PdfCornerRadii::all(kBoxRadius)), Qt::IntersectClip);
        painter.fillRect(QRectF(rect.topLeft(), QSizeF(kEdgeBarWidth, rect.height())), red);
        painter.restore();
    });
}

std::optional<QString> OrderPdfWorkOrderBox::revisedLabel(int revisionNumber, const QString &language)
{
    if (revisionNumber < 1)
        return std::nullopt;
    // Uses the document's language, passed in by the caller, for both the translation and the
    // capitals.
    QString label = OfferPdfTexts::pdfTranslate(QStringLiteral("pdf_revised_label"), language);
    // The number goes in before the capitals: the search is case-sensitive and would no longer
    // find {number} once it had become {NUMBER}.
    label.replace(QLatin1String("{number}"), QString::number(revisionNumber));
    return LabelTranslation::toUpperLocale(label, language);
}

} // namespace quorvalin
