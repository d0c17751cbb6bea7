/*
 * Lays out the technical row and the special notes box. The row has a left column with the framed
 * drawing and the assembly conditions, and a right column with the dimension and thickness tables
 * side by side above the contract terms. Blocks are sized first and joined by two small helpers,
 * one that places them at offsets and one that stacks them. The contract box has a fixed height,
 * so its articles shrink and are finally cut to fit, while the other parts of the row take the
 * height of their content.
 */
#include "features/offers/services/offer_pdf/offer_pdf_tech_section.h"

#include "common/utils/pdf/pdf_box.h"
#include "common/utils/pdf/pdf_image_fit.h"
#include "common/utils/pdf/pdf_table.h"
#include "common/utils/pdf/pdf_text_block.h"
#include "features/offers/services/offer_pdf/offer_pdf_content.h"
#include "features/offers/services/offer_pdf/offer_pdf_texts.h"

#include <algorithm>
#include <tuple>

namespace quorvalin {

namespace {

// The smallest size given to the text layout, and also the last step of the shrinking in
// techArticles.
constexpr double kTechMinPointSize = 6;
// Between the drawing's frame and the drawing.
constexpr double kTechIsometricInset = 4;

struct TechPlaced {
    PdfBlock block;
    // Measured from the top left corner of the group, not of the page.
    QPointF at;
};

// Blocks painted at their offsets inside one block of the given size.
PdfBlock techGroup(double width, double height, const QList<TechPlaced> &items)
{
    // The items are captured by value because painting happens after the caller's list is gone.
    return PdfBlock(width, height, [items](QPainter &painter, QPointF topLeft) {
        for (const TechPlaced &item : items)
            item.block.paint(painter, topLeft + item.at);
    });
}

// Blocks one under the other with the gaps between them (gaps[i] after block i).
PdfBlock techColumn(double width, const QList<PdfBlock> &blocks, const QList<double> &gaps)
{
    QList<TechPlaced> items;
    double y = 0;
    for (qsizetype index = 0; index < blocks.size(); ++index) {
        items.append({blocks.at(index), QPointF(0, y)});
        y += blocks.at(index).height();
        // A gap counts only between two blocks: one given after the last block is ignored, and a
        // missing one counts as 0. Heights 10 and 20 with a gap of 6 place the blocks at 0 and 16
        // and give a total of 36.
        if (index + 1 < blocks.size())
            y += index < gaps.size() ? gaps.at(index) : 0;
    }
    return techGroup(width, y, items);
}

QString techText(const char *key, const OfferPdfPageContext &context)
{
    return OfferPdfTexts::pdfTranslate(QString::fromLatin1(key), context.language());
}

// This overload lays spans out as a block, while the one above only looks up a translated string.
// It sets no height limit, so the caller has to take the height that results.
PdfBlock techText(const OfferPdfPageContext &context, const QList<PdfTextSpan> &spans, double width,
                  Qt::Alignment alignment = Qt::AlignLeft)
{
    return PdfTextBlock::layout(spans, width, {.alignment = alignment, .minPointSize = kTechMinPointSize},
                                context.device);
}

PdfBlock techTitled(const OfferPdfPageContext &context, const QString &title, const PdfBlock &content, double width)
{
    const PdfBlock heading = techText(context, {{title, context.styles.heading.withColor(context.styles.accent)}}, width);
    return techColumn(width, {heading, content}, {6});
}

PdfTableStyle techTableStyle(const OfferPdfPageContext &context)
{
    return {.box = {.fill = std::nullopt, .border = context.styles.line, .borderWidth = 1,
                    .radii = PdfCornerRadii::all(3)},
            .rule = context.styles.line};
}

PdfBlock techIsometricPanel(const OfferPdfPageContext &context, double width)
{
    const OfferPdfStyles &styles = context.styles;
    // QImage shares its pixels between copies, so keeping one in the callback is cheap and leaves
    // it independent of the context.
    const QImage image = context.isometric;
    const PdfBoxStyle frameStyle{.fill = QColor(Qt::white), .border = styles.line, .radii = PdfCornerRadii::all(3)};
    // The frame is square whatever the shape of the drawing, and the drawing is painted over it,
    // inset on all four sides so that the border stays visible.
    const PdfBlock frame(width, width, [image, frameStyle, width](QPainter &painter, QPointF topLeft) {
        const QRectF rect(topLeft, QSizeF(width, width));
        PdfBox::paint(painter, rect, frameStyle);
        PdfImageFit::paintFilled(painter, image,
                                 rect.adjusted(kTechIsometricInset, kTechIsometricInset, -kTechIsometricInset,
                                               -kTechIsometricInset),
                                 3);
    });

    // Leaves out the 6 points of padding that the wrap below puts on each side.
    const double inner = width - 12;
    QList<PdfBlock> lines{techText(context, {{techText("pdf_assembly_conditions", context),
                                              styles.label.withColor(QColor(0xb4, 0x53, 0x09))}},
                                   inner)};
    // Ends up as 4, 3, 3, 3 for four lines. techColumn ignores a gap after the last block, so the
    // empty block appended below is what makes the final 3 count.
    QList<double> gaps{4};
    for (const char *key : {"pdf_assembly_condition_1", "pdf_assembly_condition_2", "pdf_assembly_condition_3"}) {
        lines.append(techText(context, {{QStringLiteral("* ") + techText(key, context), styles.small}}, inner));
        gaps.append(3);
    }
    // Three points under the last condition too.
    const PdfBlock conditionsContent = techColumn(inner, lines + QList<PdfBlock>{PdfBlock::space(inner, 0)}, gaps);
    const PdfBlock conditions = PdfBox::wrap(
        conditionsContent,
        {.fill = QColor(0xff, 0xfb, 0xeb), .border = QColor(0xfd, 0xe6, 0x8a), .radii = PdfCornerRadii::all(3)},
        QMarginsF(6, 6, 6, 6));
    return techTitled(context, techText("pdf_isometric_view", context), techColumn(width, {frame, conditions}, {10}),
                      width);
}

// Makes a cell whose text is centred both ways and laid out once the table knows the column width.
// It keeps a pointer to the context, which must outlive the callback, and its own copy of the
// spans.
PdfTableCell techTextCell(const OfferPdfPageContext &context, const QList<PdfTextSpan> &spans, const QMarginsF &padding,
                          std::optional<QColor> fill = std::nullopt)
{
    const OfferPdfPageContext *shared = &context;
    return {.content = [shared, spans](double inner) { return techText(*shared, spans, inner, Qt::AlignHCenter); },
            .padding = padding,
            .fill = fill,
            .verticalAlignment = Qt::AlignVCenter};
}

PdfBlock techDimensionsTable(const OfferPdfPageContext &context, double width)
{
    const OfferPdfStyles &styles = context.styles;
    const OfferPdfFormattedFields &fields = context.payload.fields;
    const OfferPdfPageContext *shared = &context;
    // The volume cell stacks two texts, so it cannot use techTextCell. Its callback refers to the
    // fields inside the payload, not to a local copy, so the payload must still exist when the
    // callback runs.
    const PdfTableCell volume{
        .content =
            [shared, &fields](double inner) {
                const OfferPdfStyles &cellStyles = shared->styles;
                const PdfBlock label = techText(
                    *shared, {{techText("pdf_volume_label", *shared), cellStyles.label.withColor(cellStyles.accent)}},
                    inner, Qt::AlignHCenter);
                const PdfBlock value = techText(
                    *shared, {{fields.volume, cellStyles.heading.withColor(cellStyles.accent)}}, inner, Qt::AlignHCenter);
                return techColumn(inner, {label, value}, {4});
            },
        .padding = QMarginsF(4, 4, 4, 4),
        .fill = styles.bandFill,
        .verticalAlignment = Qt::AlignVCenter};
    // The top row doubles as the header: the volume takes the place of a title over the label
    // column, and the other two cells head the tank's own size and the smallest assembly area.
    QList<QList<PdfTableCell>> rows{
        {volume, techTextCell(context, {{techText("pdf_tank_dimensions", context), styles.label}}, QMarginsF(4, 6, 4, 6)),
         techTextCell(context, {{techText("pdf_min_assembly_area_dims", context), styles.label}}, QMarginsF(4, 7, 4, 7))}};
    const QMarginsF padding(4, 4, 4, 4);
    const QString unit = QStringLiteral(" m");
    // Each entry gives the label key, the tank's measure and the minimum assembly measure, in the
    // order of the columns. The unit is appended to both values in the loop.
    const QList<std::tuple<const char *, QString, QString>> dimensions{
        {"pdf_length_b", fields.length, fields.minimumLength},
        {"pdf_width_a", fields.width, fields.minimumWidth},
        {"pdf_height_h", fields.height, fields.minimumHeight}};
    for (const auto &[key, tank, minimum] : dimensions)
        rows.append({techTextCell(context, {{techText(key, context), styles.body}}, padding),
                     techTextCell(context, {{tank + unit, styles.label}}, padding),
                     techTextCell(context, {{minimum + unit, styles.label}}, padding)});
    return techTitled(context, techText("pdf_tank_properties", context),
                      PdfTable::layout(width, {5, 3.25, 3.25}, rows, techTableStyle(context)), width);
}

PdfBlock techThicknessTable(const OfferPdfPageContext &context, double width)
{
    const OfferPdfStyles &styles = context.styles;
    const OfferPdfPayload &payload = context.payload;
    const QMarginsF padding(4, 4, 4, 4);
    QList<QList<PdfTableCell>> rows;
    // There is no header row. The rows come in the order thicknessRows returns them, so the table
    // grows with that list, and each row has two cells to match the two column weights.
    for (const OfferPdfContent::ThicknessRow &row : OfferPdfContent::thicknessRows(
             payload.roofThickness, payload.layerThicknesses, payload.floorThickness, context.language()))
        rows.append({techTextCell(context, {{row.label, styles.body}}, padding),
                     techTextCell(context, {{OfferPdfContent::formatThickness(row.thickness, context.language()),
                                             styles.label}},
                                  padding)});
    return techTitled(context, techText("pdf_sheet_mat", context),
                      PdfTable::layout(width, {5, 3.5}, rows, techTableStyle(context)), width);
}

// The three articles at one size; the last one that does not fit loses its end.
PdfBlock techArticles(const OfferPdfPageContext &context, double width, double height)
{
    const OfferPdfStyles &styles = context.styles;
    const QString &language = context.language();
    const QList<QList<PdfTextSpan>> articles{
        {{techText("pdf_m1_title", context) + QLatin1Char(' '), styles.heading},
         {OfferPdfContent::m1Text(context.offer(), context.payload.fields.grandTotal, language), styles.body}},
        {{techText("pdf_m2_title", context) + QLatin1Char(' '), styles.heading},
         {techText("pdf_m2_text", context), styles.body}},
        {{techText("pdf_m3_title", context) + QLatin1Char(' '), styles.heading},
         {OfferPdfContent::m3Text(context.payload.branding.jurisdictionCity, context.payload.fields.date, language),
          styles.body}}};
    const double gap = 4;
    // Scales each span from its own size, so the proportions hold: at a scale of 0.75 the body
    // goes from 8 to 6 and the article titles from 9 to 6.75.
    const auto scaled = [](const QList<PdfTextSpan> &spans, double scale) {
        QList<PdfTextSpan> result;
        for (const PdfTextSpan &span : spans)
            result.append({span.text, span.style.withPointSize(span.style.font.pointSizeF() * scale)});
        return result;
    };
    // Half a point at a time on the body text, down to the smallest size.
    for (double body = 8; body >= kTechMinPointSize - 1e-9; body -= 0.5) {
        const double scale = body / 8;
        QList<PdfBlock> blocks;
        double total = 0;
        for (const QList<PdfTextSpan> &article : articles) {
            blocks.append(PdfTextBlock::layout(scaled(article, scale), width, {}, context.device));
            total += blocks.last().height();
        }
        // The gaps count towards the height: articles of 40, 30 and 30 need 108, not 100.
        total += gap * (blocks.size() - 1);
        if (total <= height)
            return techColumn(width, blocks, {gap, gap});
    }
    // Reached only when the articles are too tall even at the smallest size. They are now placed
    // one by one into the height that is left.
    const double scale = kTechMinPointSize / 8;
    QList<PdfBlock> blocks;
    double left = height;
    for (const QList<PdfTextSpan> &article : articles) {
        if (left <= 0)
            break;
        // With a height of 100, a first article of 60 leaves 100 - 60 - 4 = 36, and a second of 30
        // leaves 2. The third is then fitted into those 2 points.
        const PdfTextBlock::Fit fitted = PdfTextBlock::fit(scaled(article, scale), width, {.maxHeight = left}, context.device);
        // An article still taller than the remaining room is dropped whole, so the column does not
        // grow past the given height.
        if (fitted.block.height() > left)
            break;
        blocks.append(fitted.block);
        left -= fitted.block.height() + gap;
        // Nothing may follow a cut article, or the next one would read on from an unfinished
        // sentence.
        if (fitted.clipped)
            break;
    }
    // With fewer than three blocks the spare gaps are ignored, and with none the column has no
    // height.
    return techColumn(width, blocks, {gap, gap});
}

PdfBlock techContractTerms(const OfferPdfPageContext &context, double width)
{
    const OfferPdfStyles &styles = context.styles;
    const QMarginsF padding(8, 6, 8, 6);
    const double innerWidth = width - padding.left() - padding.right();
    // The articles are fitted to the fixed box height less the padding, and the wrap below gets
    // the full height, so the box keeps its size when the text is short. Both must use the same
    // padding.
    const double innerHeight = OfferPdfTechSection::kContractBoxHeight - padding.top() - padding.bottom();
    const PdfBlock box = PdfBox::wrap(techArticles(context, innerWidth, innerHeight),
                                      {.fill = styles.headerFill, .border = styles.line, .radii = PdfCornerRadii::all(3)},
                                      padding, OfferPdfTechSection::kContractBoxHeight);
    return techTitled(context, OfferPdfTexts::pdfTranslateUpper(context.language()), box, width);
}

} // namespace

namespace {

// The one source for the left column's width, so that the drawing laid out in the row and the
// width reported by isometricImageWidth agree. A row of 515 gives (515 - 15) * 0.45 = 225, and an
// image width of 225 - 8 = 217.
double techLeftWidth(double rowWidth)
{
    return (rowWidth - 15) * 0.45;
}

} // namespace

double OfferPdfTechSection::isometricImageWidth(double rowWidth)
{
    // The frame is as wide as the left column and square.
    return techLeftWidth(rowWidth) - 2 * kTechIsometricInset;
}

PdfBlock OfferPdfTechSection::layoutRow(const OfferPdfPageContext &context, double width)
{
    const double leftWidth = techLeftWidth(width);
    // Takes what remains after the left column and the gutter of 15, so rounding cannot make the
    // columns overlap: 515 - 15 - 225 = 275.
    const double rightWidth = width - 15 - leftWidth;
    const PdfBlock left = techIsometricPanel(context, leftWidth);

    // Splits the right column 58 to 42 around a gutter of 10. From 275 the dimensions table gets
    // 153.7 and the thickness table 111.3.
    const double propertiesWidth = (rightWidth - 10) * 58 / 100;
    const double thicknessWidth = rightWidth - 10 - propertiesWidth;
    const PdfBlock properties = techDimensionsTable(context, propertiesWidth);
    const PdfBlock thickness = techThicknessTable(context, thicknessWidth);
    const PdfBlock tables = techGroup(rightWidth, std::max(properties.height(), thickness.height()),
                                      {{properties, QPointF(0, 0)}, {thickness, QPointF(propertiesWidth + 10, 0)}});
    // The contract terms start 10 points under the taller of the two tables and use the full width
    // of the right column.
    const PdfBlock right = techColumn(rightWidth, {tables, techContractTerms(context, rightWidth)}, {10});
    return techGroup(width, std::max(left.height(), right.height()),
                     {{left, QPointF(0, 0)}, {right, QPointF(leftWidth + 15, 0)}});
}

// Returns no block when the notes are empty or only white space, so the caller must handle the
// absence and need not reserve room for a box.
std::optional<PdfBlock> OfferPdfTechSection::layoutSpecialNotes(const OfferPdfPageContext &context, double width,
                                                                double maxHeight)
{
    const QString notes = context.offer().specialNotes().trimmed();
    if (notes.isEmpty())
        return std::nullopt;
    const OfferPdfStyles &styles = context.styles;
    const QMarginsF padding(6, 6, 6, 6);
    const double inner = width - padding.left() - padding.right();
    // The text may use maxHeight less the padding, so a limit of 60 leaves 48. The floor of 1
    // keeps the limit positive when maxHeight is smaller than the padding itself.
    const PdfBlock text = PdfTextBlock::layout(
        {{techText("pdf_special_note_prefix", context) + QLatin1Char(' '), styles.label.withColor(styles.accent)},
         {notes, styles.small}},
        inner, {.maxHeight = std::max(1.0, maxHeight - padding.top() - padding.bottom()), .minPointSize = kTechMinPointSize},
        context.device);
    return PdfBox::wrap(text, {.fill = styles.headerFill, .border = styles.line, .radii = PdfCornerRadii::all(3)},
                        padding);
}

} // namespace quorvalin
