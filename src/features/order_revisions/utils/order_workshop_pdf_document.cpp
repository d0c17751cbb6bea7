/*
 * Lays out the one-page work order as nested blocks: brand bar, header, meta cards and spec cards
 * from the top down, then two body columns in the height that is left. The build function prepares
 * styles and images and hands OrderPdfPage::write a callback, which makes a WorkshopPage for the
 * device and returns the finished block tree. The layout functions take that page and a width and
 * return a block; the painting itself waits in the blocks' painter functions. The row count of the
 * four lists sets the drawing height and the number of writing lines, and the notes get what the
 * left column can spare.
 */
#include "features/order_revisions/utils/order_workshop_pdf_document.h"

#include "common/utils/pdf/pdf_stack.h"
#include "common/utils/pdf/pdf_table.h"
#include "core/utils/label_translation.h"
#include "features/offers/services/offer_pdf/offer_pdf_texts.h"
#include "features/order_revisions/utils/order_pdf_blocks.h"
#include "features/order_revisions/utils/order_pdf_brand_bar.h"
#include "features/order_revisions/utils/order_pdf_header.h"
#include "features/order_revisions/utils/order_pdf_page.h"
#include "features/order_revisions/utils/order_pdf_work_order_box.h"
#include "features/order_revisions/utils/order_workshop_pdf_styles.h"

#include <algorithm>

namespace quorvalin {

namespace {

// The last row count that still gets the roomy layout: 24 rows do, 25 switch to the compact one.
constexpr int kWorkshopCompactRowLimit = 24;
constexpr double kWorkshopCardBorder = 0.7;
constexpr double kWorkshopCardRadius = 6;
constexpr double kWorkshopBlockGap = 5;
constexpr double kWorkshopColumnGap = 6;
constexpr double kWorkshopWritingLineHeight = 12;
constexpr double kWorkshopWritingLineGap = 3;
constexpr double kWorkshopSpecValueLine = 16;
constexpr double kWorkshopSpecSubtitleLine = 9;
// Must stay below the 10 pt that two neighbouring cells pad between their texts (5 pt each): a
// reach of 8 leaves 2 pt to the text area at the left.
constexpr double kWorkshopCellReach = 8;
const QColor kWorkshopWhite(Qt::white);

// What the layout functions share for one page. It is a local of the callback in build and is gone
// once the block tree is returned, so a painter function has to copy what it needs instead of
// holding the page. A callback that does hold the page by reference may run only during layout.
// The input and the styles are references as well, owned by the caller and by build.
struct WorkshopPage {
    const OrderWorkshopPdfInput &input;
    const OrderWorkshopPdfStyles &styles;
    QImage drawing;
    std::optional<QImage> leftLogo;
    std::optional<QImage> rightLogo;
    // Passed on with the texts, which are measured for this device, so the blocks belong to the
    // device they were laid out for.
    QPaintDevice *device = nullptr;

    const OrderWorkshopPdfSheetLayout &layout() const { return input.layout; }
    const OrderPdfPalette &palette() const { return styles.palette; }
    // For the document's own texts, in the PDF language. The labels in the layout come translated
    // already and must not pass through here; materialSectionKey is the exception, being a key.
    QString translated(const QString &key) const { return OfferPdfTexts::pdfTranslate(key, input.language); }
    QString translated(const char *key) const { return translated(QString::fromLatin1(key)); }
    QColor materialColor() const { return palette().materialColor(input.isStainless); }
    // An English label raised by Turkish rules would read "WEİGHT".
    const QString &labelLanguage() const { return input.labelLanguage.isEmpty() ? input.language : input.labelLanguage; }
};

PdfBoxStyle workshopCard(const WorkshopPage &page, const QColor &fill)
{
    return {.fill = fill,
            .border = page.palette().line,
            .borderWidth = kWorkshopCardBorder,
            .radii = PdfCornerRadii::all(kWorkshopCardRadius)};
}

// The titleColor replaces the colour of the section style and leaves its font alone; without one
// the style is used as it is. The steel table uses it to show the material's colour.
PdfBlock workshopAccentTitle(const WorkshopPage &page, const QString &title, std::optional<QString> subtitle, double width,
                             std::optional<QColor> titleColor = std::nullopt)
{
    const PdfTextStyle &section = page.styles.sectionTitle;
    return OrderPdfBlocks::accentTitle({.title = title,
                                        .titleStyle = titleColor ? section.withColor(*titleColor) : section,
                                        .subtitle = std::move(subtitle),
                                        .subtitleStyle = page.styles.smallMuted,
                                        .barColor = page.palette().accentRed},
                                       width, page.device);
}

PdfBlock workshopText(const WorkshopPage &page, const QString &text, const PdfTextStyle &style, double width,
                      const OrderPdfBlocks::TextRoom &room = {})
{
    return OrderPdfBlocks::text(text, style, width, page.device, room);
}

// The header: material line and title at the left, the work order box, the logos.
PdfBlock workshopHeader(const WorkshopPage &page, double width)
{
    const OrderWorkshopPdfSheetLayout &layout = page.layout();
    const OrderWorkshopPdfStyles &styles = page.styles;
    const OrderPdfWorkOrderBox::Content box{
        .number = layout.workOrderNumberText,
        .revisedLabel = OrderPdfWorkOrderBox::revisedLabel(page.input.activeRevisionNumber, page.input.language),
        .dateLine = layout.dateLabel + QStringLiteral(": ") + layout.dateText};
    // Branding that asks for the default title prints no logos, even if logo images were decoded.
    const bool logos = !page.input.branding.shouldShowDefaultOfferTitle();
    // The title column is a function of its width because the header layout passes that width in;
    // the texts can be fitted only then.
    const OrderPdfHeader::Content content{
        .titleColumn =
            [&page, &layout, &styles](double titleWidth) {
                return PdfStack::column(titleWidth,
                                        {workshopText(page, layout.materialTitle, styles.materialLine.withColor(page.materialColor()),
                                                      titleWidth),
                                         workshopText(page, layout.documentTitle, styles.documentTitle, titleWidth)},
                                        {1});
            },
        .workOrderBox = OrderPdfWorkOrderBox::layout(box, {styles.workOrderNumber, styles.strong, styles.smallMuted}, page.palette(),
                                                     page.device),
        .leftLogo = logos ? page.leftLogo : std::nullopt,
        .rightLogo = logos ? page.rightLogo : std::nullopt};
    return OrderPdfHeader::layout(content, width, page.palette());
}

// A card of the meta row: tinted, padded 6 pt, the accent title and the content.
PdfBlock workshopMetaCard(const WorkshopPage &page, const QString &title, const std::function<PdfBlock(double)> &content,
                          double width, std::optional<double> height = std::nullopt)
{
    // The 6 pt padding at both sides; it has to agree with the margins given to the card below.
    const double inner = width - 12;
    const PdfBlock column = PdfStack::column(inner, {workshopAccentTitle(page, title, std::nullopt, inner), content(inner)},
                                             {kWorkshopBlockGap});
    return OrderPdfBlocks::card(column, workshopCard(page, page.palette().cardTint), QMarginsF(6, 6, 6, 6), height);
}

PdfBlock workshopMetaField(const WorkshopPage &page, const QString &label, const QString &value, double width)
{
    return PdfStack::column(width,
                            {workshopText(page, label, page.styles.smallMuted, width),
                             workshopText(page, value, page.styles.strong, width, {.maxLines = 2})},
                            {1});
}

PdfBlock workshopCustomerContent(const WorkshopPage &page, double width)
{
    const OrderWorkshopPdfSheetLayout &layout = page.layout();
    // Two equal fields with the 8 pt gap of the row between them: a width of 303 gives 147.5 each.
    const double field = (width - 8) / 2;
    const auto line = [&](const QString &leftLabel, const QString &leftValue, const QString &rightLabel, const QString &rightValue) {
        return PdfStack::row({workshopMetaField(page, leftLabel, leftValue, field), workshopMetaField(page, rightLabel, rightValue, field)},
                             8);
    };
    return PdfStack::column(width,
                            {line(layout.customerLabel, layout.customerTitle, layout.contactLabel, layout.contactName),
                             line(layout.addressLabel, layout.cityText, layout.phoneLabel, layout.contactPhoneText)},
                            {4});
}

// One line with the label at the left and the value flush right, each centred in the height of the
// taller one. The label takes its measured width, with half the row as the limit, and the value
// gets the rest less a 6 pt gap. In a row of 200 a label of 60 leaves 134, so the value's box
// starts at 66.
PdfBlock workshopKeyValueRow(const WorkshopPage &page, const QString &label, const QString &value, bool strong, double width)
{
    const double labelWidth = OrderPdfBlocks::textWidth(label, page.styles.smallMuted, width * 0.5, page.device);
    // With the label at half the row, a row narrower than 14 pt would leave the value less than 1
    // pt, or a negative width; the floor keeps the box valid.
    const double valueWidth = std::max(1.0, width - labelWidth - 6);
    const PdfBlock left = workshopText(page, label, page.styles.smallMuted, labelWidth);
    const PdfBlock right =
        workshopText(page, value, strong ? page.styles.strong : page.styles.body, valueWidth, {.alignment = Qt::AlignRight});
    const double height = std::max(left.height(), right.height());
    return PdfStack::group(width, height,
                           {{left, QPointF(0, (height - left.height()) / 2)},
                            {right, QPointF(width - valueWidth, (height - right.height()) / 2)}});
}

PdfBlock workshopQuoteContent(const WorkshopPage &page, double width)
{
    const OrderWorkshopPdfSheetLayout &layout = page.layout();
    const QColor line = page.palette().line;
    // The painter copies the width and the colour because it runs after the page object is gone.
    const PdfBlock topLine(width, 0.5, [width, line](QPainter &painter, QPointF topLeft) {
        painter.fillRect(QRectF(topLeft, QSizeF(width, 0.5)), line);
    });
    // One gap fewer than blocks: 3 between number and date, then 4 above and 4 below the thin
    // line.
    return PdfStack::column(width,
                            {workshopKeyValueRow(page, layout.offerNumberLabel, layout.offerNumber, true, width),
                             workshopKeyValueRow(page, layout.offerDateLabel, layout.offerDateText, false, width), topLine,
                             workshopKeyValueRow(page, layout.preparedByLabel, layout.preparedByName, true, width)},
                            {3, 4, 4});
}

// Lays both cards out twice: first without a height to learn their natural ones, then again with
// the larger of the two. The content is therefore passed as functions of the inner width, which
// can be called for both rounds.
PdfBlock workshopMetaCards(const WorkshopPage &page, double width)
{
    // Split 7 to 5 after the gap is taken off: a width of 546 leaves 540, so 315 for the customer
    // and 225 for the quote. The quote width is the remainder, so the two cards and the gap add up
    // to the full width.
    const double customerWidth = (width - kWorkshopColumnGap) * 7 / 12;
    const double quoteWidth = width - kWorkshopColumnGap - customerWidth;
    const QString customerTitle = page.translated("order_workshop_pdf_customer_section");
    const QString quoteTitle = page.translated("order_workshop_pdf_quote_order_section");
    const auto customer = [&page](double inner) { return workshopCustomerContent(page, inner); };
    const auto quote = [&page](double inner) { return workshopQuoteContent(page, inner); };
    // Both cards end at the same height, the shorter one's content at its top.
    const double height = std::max(workshopMetaCard(page, customerTitle, customer, customerWidth).height(),
                                   workshopMetaCard(page, quoteTitle, quote, quoteWidth).height());
    return PdfStack::row({workshopMetaCard(page, customerTitle, customer, customerWidth, height),
                          workshopMetaCard(page, quoteTitle, quote, quoteWidth, height)},
                         kWorkshopColumnGap);
}

// One figure of the spec row. The emphasize flag centres the texts and picks the large value
// style, but compactValue wins over it for the style. With reserveSubtitleLine a card without a
// subtitle still keeps the space of one, to stay level with a neighbour that has it.
struct WorkshopSpec {
    QString label;
    QString value;
    bool emphasize = false;
    bool compactValue = false;
    bool reserveSubtitleLine = false;
    std::optional<QString> valueSubtitle = {};
};

// Stacks label, value and an optional subtitle line. Value and subtitle sit in slots of fixed
// height, so the card's height does not depend on which value style is used. With a label 8 pt
// high the card measures 4 + 8 + 2 + 16 + 4 = 34, or 43 with the subtitle line.
PdfBlock workshopSpecCard(const WorkshopPage &page, const WorkshopSpec &figure, double width)
{
    const OrderWorkshopPdfStyles &styles = page.styles;
    const double inner = width - 12;
    const Qt::Alignment alignment = figure.emphasize ? Qt::AlignHCenter : Qt::AlignLeft;
    const PdfTextStyle labelStyle = styles.specLabelSource.withPointSize(6.8).withColor(page.palette().muted);
    const PdfTextStyle &valueStyle = figure.compactValue ? styles.compactSpecValue : figure.emphasize ? styles.specValue : styles.strong;
    const PdfBlock value = workshopText(page, figure.value, valueStyle, inner, {.alignment = alignment});
    QList<PdfBlock> lines{
        workshopText(page, LabelTranslation::toUpperLocale(figure.label, page.labelLanguage()), labelStyle, inner, {.alignment = alignment}),
        PdfStack::group(inner, kWorkshopSpecValueLine, {{value, QPointF(0, (kWorkshopSpecValueLine - value.height()) / 2)}})};
    // A reserved line without a subtitle becomes an empty group of the same 9 pt.
    if (figure.reserveSubtitleLine || figure.valueSubtitle) {
        QList<PdfStack::Placed> subtitle;
        if (figure.valueSubtitle) {
            const PdfBlock text = workshopText(page, *figure.valueSubtitle, styles.smallMuted, inner, {.alignment = alignment});
            subtitle.append({text, QPointF(0, (kWorkshopSpecSubtitleLine - text.height()) / 2)});
        }
        lines.append(PdfStack::group(inner, kWorkshopSpecSubtitleLine, subtitle));
    }
    // The second gap applies only when the subtitle line was added.
    return OrderPdfBlocks::card(PdfStack::column(inner, lines, {2, 0}), workshopCard(page, page.palette().cardTint),
                                QMarginsF(6, 4, 6, 4));
}

PdfBlock workshopSpecsRow(const WorkshopPage &page, double width)
{
    const OrderWorkshopPdfSheetLayout &layout = page.layout();
    // Just the middle card has a subtitle, the module configuration. When it is present the outer
    // two reserve its line, otherwise the three cards would end at different heights.
    const bool reserve = layout.moduleConfigurationText.has_value();
    // Three equal cards with two gaps between them: a width of 550 leaves 540, so 180 each.
    const double cardWidth = (width - 2 * kWorkshopBlockGap) / 3;
    const QString size = layout.tankSizeText.isEmpty() ? QStringLiteral("-") : layout.tankSizeText;
    return PdfStack::row(
        {workshopSpecCard(page, {.label = layout.volumeLabel, .value = layout.volumeText, .emphasize = true, .reserveSubtitleLine = reserve},
                          cardWidth),
         workshopSpecCard(page,
                          {.label = layout.dimensionsLabel,
                           .value = size,
                           .compactValue = true,
                           .valueSubtitle = layout.moduleConfigurationText},
                          cardWidth),
         workshopSpecCard(page,
                          {.label = layout.totalSteelWeightLabel,
                           .value = layout.totalSteelWeightText,
                           .emphasize = true,
                           .reserveSubtitleLine = reserve},
                          cardWidth)},
        kWorkshopBlockGap);
}

PdfBlock workshopIsometricPanel(const WorkshopPage &page, double width, double height)
{
    const double inner = width - 10;
    const PdfBlock title =
        workshopAccentTitle(page, page.translated("pdf_isometric_view"), page.translated("order_workshop_pdf_isometric_axes_hint"), inner);
    // The panel's height is fixed, so the drawing gets what padding (10), title and gap (3) leave:
    // with a title of 27, a panel of 210 leaves 170 and one of 160 leaves 120. The floor keeps a
    // tall title from producing a negative height.
    const double drawingHeight = std::max(0.0, height - 10 - title.height() - 3);
    return OrderPdfBlocks::card(PdfStack::column(inner, {title, OrderPdfBlocks::picture(page.drawing, inner, drawingHeight)}, {3}),
                                workshopCard(page, kWorkshopWhite), QMarginsF(5, 5, 5, 5), height);
}

// One column of a table card. The alignment holds for the header and the rows, while style and
// maxLines apply to the rows alone: headers use the common header style on a single line.
struct WorkshopColumn {
    PdfTableColumn width;
    QString header;
    Qt::Alignment alignment = Qt::AlignLeft;
    PdfTextStyle style;
    int maxLines = 1;
};

// A white card with a title strip and the table under it: a tinted header row, then rows white
// and tinted in turn, thin lines between them.
PdfBlock workshopTableCard(const WorkshopPage &page, const PdfBlock &title, const QList<WorkshopColumn> &columns,
                           const QList<QStringList> &rows, double width)
{
    // The page is captured by reference in the cell contents below, so they must be called while
    // the table is laid out and not while it is painted.
    const OrderPdfPalette &palette = page.palette();
    const QMarginsF padding(5, 2.5, 5, 2.5);
    const auto cell = [&page, padding](const QString &text, const PdfTextStyle &style, Qt::Alignment alignment, int maxLines,
                                       const QColor &fill) {
        return PdfTableCell{.content = [&page, text, style, alignment, maxLines](double inner) {
                                if (!(alignment & Qt::AlignRight))
                                    return workshopText(page, text, style, inner, {.alignment = alignment, .maxLines = maxLines});
                                // Right-aligned texts of the narrow columns ("Thickness") may reach
                                // into the padding at their left; their right edge stays in line.
                                const PdfBlock wide = workshopText(page, text, style, inner + kWorkshopCellReach,
                                                                   {.alignment = alignment, .maxLines = maxLines});
                                // The block reports the column's inner width although its text was
                                // laid out 8 pt wider, so the table's measures are unaffected.
                                // Shifting the text left by the same 8 pt puts its right edge back
                                // in line: in a 42 pt column the inner width is 32, the text box
                                // 40, and it spans -8 to 32.
                                return PdfBlock(inner, wide.height(), [wide](QPainter &painter, QPointF topLeft) {
                                    wide.paint(painter, topLeft - QPointF(kWorkshopCellReach, 0));
                                });
                            },
                            .padding = padding,
                            .fill = fill,
                            .verticalAlignment = Qt::AlignVCenter};
    };
    QList<PdfTableColumn> widths;
    QList<PdfTableCell> header;
    for (const WorkshopColumn &column : columns) {
        widths.append(column.width);
        header.append(cell(column.header, page.styles.columnHeader, column.alignment, 1, palette.cardTint));
    }
    QList<QList<PdfTableCell>> cells{header};
    for (qsizetype index = 0; index < rows.size(); ++index) {
        // Starts with white, because the header row above is tinted.
        const QColor fill = index % 2 == 0 ? kWorkshopWhite : palette.cardTint;
        QList<PdfTableCell> line;
        for (qsizetype column = 0; column < columns.size(); ++column) {
            const WorkshopColumn &format = columns.at(column);
            // Reading by value() gives an empty cell when a row has fewer texts than there are
            // columns. The texts are matched to the columns by position alone.
            line.append(cell(rows.at(index).value(column), format.style, format.alignment, format.maxLines, fill));
        }
        cells.append(line);
    }
    // Rounded at the bottom with the card's own radius, since the card below adds no padding and
    // the row fills would otherwise reach into its corners.
    const PdfBlock table = PdfTable::layout(width, widths, cells,
                                            {.box = {.fill = kWorkshopWhite, .radii = PdfCornerRadii::bottom(kWorkshopCardRadius)},
                                             .rule = palette.line,
                                             .ruleWidth = 0.4,
                                             .verticalRules = false});
    const PdfBlock strip = OrderPdfBlocks::titleStrip(title, width, palette.stripTint, palette.line, 0.5, QMarginsF(7, 4, 7, 4),
                                                      kWorkshopCardRadius);
    // Empty margins let the strip and the table run the full width of the card.
    return OrderPdfBlocks::card(PdfStack::column(width, {strip, table}, {0}), workshopCard(page, kWorkshopWhite), QMarginsF());
}

PdfBlock workshopSteelTable(const WorkshopPage &page, double width)
{
    const OrderWorkshopPdfStyles &styles = page.styles;
    // The width less 14 is the room inside the title strip, which pads 7 pt at both sides. The
    // section key is translated here in the PDF language.
    const PdfBlock title = workshopAccentTitle(page, page.translated(page.layout().materialSectionKey),
                                               page.translated("order_workshop_pdf_steel_section_subtitle"), width - 14,
                                               page.materialColor());
    const QList<WorkshopColumn> columns{
        {PdfTableColumn::flexible(2.6), page.translated("order_workshop_pdf_col_material"), Qt::AlignLeft, styles.body, 2},
        {PdfTableColumn::flexible(0.7), page.translated("order_workshop_pdf_col_thickness"), Qt::AlignRight, styles.body, 1},
        {PdfTableColumn::flexible(1.0), page.translated("order_workshop_pdf_col_quantity"), Qt::AlignRight, styles.strong, 1},
        {PdfTableColumn::flexible(0.8), page.translated("order_workshop_pdf_col_unit"), Qt::AlignLeft, styles.smallMuted, 1}};
    QList<QStringList> rows;
    // The texts must stand in the order of the columns above. An empty list still gives a card
    // with title and header row.
    for (const OrderWorkshopPdfSteelRow &row : page.layout().steelRows)
        rows.append({row.label, row.thicknessText, row.quantityText, row.unitLabel});
    return workshopTableCard(page, title, columns, rows, width);
}

// The form shared by the seal, tension and accessory tables; a row holds label, quantity and unit
// in that order. Quantity and unit have fixed widths, so these columns line up from table to table
// and the material name takes the rest.
PdfBlock workshopThreeColumnTable(const WorkshopPage &page, const char *titleKey, const QList<QStringList> &rows, double width)
{
    const OrderWorkshopPdfStyles &styles = page.styles;
    const PdfBlock title = workshopAccentTitle(page, page.translated(titleKey), std::nullopt, width - 14);
    const QList<WorkshopColumn> columns{
        {PdfTableColumn::flexible(1), page.translated("order_workshop_pdf_col_material"), Qt::AlignLeft, styles.body, 2},
        {PdfTableColumn::fixed(42), page.translated("order_workshop_pdf_col_quantity"), Qt::AlignRight, styles.strong, 1},
        {PdfTableColumn::fixed(30), page.translated("order_workshop_pdf_col_unit"), Qt::AlignLeft, styles.smallMuted, 1}};
    return workshopTableCard(page, title, columns, rows, width);
}

QList<QStringList> workshopAccessoryCells(const std::vector<OrderWorkshopPdfAccessoryRow> &rows)
{
    QList<QStringList> cells;
    for (const OrderWorkshopPdfAccessoryRow &row : rows)
        cells.append({row.label, row.quantityText, row.unitLabel});
    return cells;
}

// Stacks the seal, tension and accessory tables in this order and leaves out the ones without
// rows. The two gaps are those of three tables; with fewer tables not all of them are used.
PdfBlock workshopRightColumn(const WorkshopPage &page, double width)
{
    const OrderWorkshopPdfSheetLayout &layout = page.layout();
    QList<PdfBlock> tables;
    if (!layout.sealRows.empty())
        tables.append(workshopThreeColumnTable(page, "order_workshop_pdf_section_seal", workshopAccessoryCells(layout.sealRows), width));
    if (!layout.tensionRows.empty()) {
        QList<QStringList> cells;
        // The tension table prints no thickness.
        for (const OrderWorkshopPdfSteelRow &row : layout.tensionRows)
            cells.append({row.label, row.quantityText, row.unitLabel});
        tables.append(workshopThreeColumnTable(page, "order_workshop_pdf_section_tension", cells, width));
    }
    if (!layout.accessoryRows.empty())
        tables.append(
            workshopThreeColumnTable(page, "order_workshop_pdf_section_accessories", workshopAccessoryCells(layout.accessoryRows), width));
    return PdfStack::column(width, tables, {kWorkshopBlockGap, kWorkshopBlockGap});
}

PdfBlock workshopWritingLine(const WorkshopPage &page, double width)
{
    const QColor line = page.palette().line;
    // The rule lies at the bottom of the block, from 11.4 to 12 pt, which leaves the space above
    // it for handwriting.
    return PdfBlock(width, kWorkshopWritingLineHeight, [width, line](QPainter &painter, QPointF topLeft) {
        painter.fillRect(QRectF(topLeft + QPointF(0, kWorkshopWritingLineHeight - 0.6), QSizeF(width, 0.6)), line);
    });
}

// The notes card; the notes themselves get at most notesRoom points and shrink, then lose their
// end, to keep within it.
PdfBlock workshopNotesCard(const WorkshopPage &page, double width, double notesRoom)
{
    // Any change to the paddings, gaps or lines here must be repeated in
    // workshopNotesCardHeightWithoutNotes, which computes the same card's height by formula to
    // find notesRoom.
    const OrderWorkshopPdfSheetLayout &layout = page.layout();
    const double inner = width - 12;
    QList<PdfBlock> blocks{workshopAccentTitle(page, layout.specialNotesLabel, page.translated("order_workshop_pdf_special_notes_hint"), inner)};
    QList<double> gaps;
    // Without notes neither the text nor its gap is added, and the writing lines follow the title
    // directly.
    if (layout.specialNotes) {
        gaps.append(4);
        // The notes are bounded by height instead of by a line count. The room can come out
        // negative when the panel and the steel table fill the column, hence the floor at 0.
        blocks.append(workshopText(page, *layout.specialNotes, page.styles.body, inner,
                                   {.maxLines = 0, .maxHeight = std::max(0.0, notesRoom)}));
    }
    // The gap before the first writing line; the loop adds 3 pt gaps between the others. With
    // notes and three lines the five blocks get the gaps 4, 4, 3 and 3.
    gaps.append(4);
    const int lines = OrderWorkshopPdfDocument::writingLineCount(layout);
    for (int index = 0; index < lines; ++index) {
        if (index > 0)
            gaps.append(kWorkshopWritingLineGap);
        blocks.append(workshopWritingLine(page, inner));
    }
    return OrderPdfBlocks::card(PdfStack::column(inner, blocks, gaps), workshopCard(page, kWorkshopWhite), QMarginsF(6, 6, 6, 6));
}

// The height of the notes card apart from the notes text itself, including the gap that comes with
// the notes. For a title of 20 and three writing lines it is 12 + 20 + 4 + 36 + 6 = 78, or 82 with
// notes; a single line without notes gives 48.
double workshopNotesCardHeightWithoutNotes(const WorkshopPage &page, double width)
{
    const OrderWorkshopPdfSheetLayout &layout = page.layout();
    const int lines = OrderWorkshopPdfDocument::writingLineCount(layout);
    const double title = workshopAccentTitle(page, layout.specialNotesLabel, page.translated("order_workshop_pdf_special_notes_hint"),
                                             width - 12)
                             .height();
    return 12 + title + 4 + lines * kWorkshopWritingLineHeight + (lines - 1) * kWorkshopWritingLineGap + (layout.specialNotes ? 4 : 0);
}

// The two body columns in the height the page has left.
PdfBlock workshopBodyColumns(const WorkshopPage &page, double width, double room)
{
    const double columnWidth = (width - kWorkshopColumnGap) / 2;
    const PdfBlock isometric = workshopIsometricPanel(page, columnWidth, OrderWorkshopPdfDocument::isometricPanelHeight(page.layout()));
    const PdfBlock steel = workshopSteelTable(page, columnWidth);
    // The notes give way to the rest of the left column: panel, steel table, the two gaps and the
    // fixed parts of the notes card come off first. With a room of 560, a panel of 210, a table of
    // 150 and fixed parts of 82, the notes may use 560 - 210 - 150 - 10 - 82 = 108.
    const double notesRoom = room - isometric.height() - steel.height() - 2 * kWorkshopBlockGap
                             - workshopNotesCardHeightWithoutNotes(page, columnWidth);
    const PdfBlock left = PdfStack::column(columnWidth, {isometric, steel, workshopNotesCard(page, columnWidth, notesRoom)},
                                           {kWorkshopBlockGap, kWorkshopBlockGap});
    // Nothing of the right column enters the sum above, so its tables do not change the room for
    // the notes.
    return PdfStack::row({left, workshopRightColumn(page, columnWidth)}, kWorkshopColumnGap);
}

PdfBlock workshopContent(const WorkshopPage &page)
{
    const double width = OrderPdfPage::kContentWidth;
    const QList<PdfBlock> top{OrderPdfBrandBar::layout(width, page.palette()), workshopHeader(page, width), workshopMetaCards(page, width),
                              workshopSpecsRow(page, width)};
    // One gap after each top block, the last one separating the specs from the body. The list must
    // stay as long as the top list, because the loop below reads both by the same index.
    const QList<double> gaps{8, 5, 5, 5};
    double used = 0;
    for (qsizetype index = 0; index < top.size(); ++index)
        used += top.at(index).height() + gaps.at(index);
    QList<PdfBlock> blocks = top;
    // The body is laid out last because its height is what the top leaves: blocks of 10, 50, 80
    // and 40 with 23 of gaps take 203 off the content height.
    blocks.append(workshopBodyColumns(page, width, OrderPdfPage::kContentHeight - used));
    return PdfStack::column(width, blocks, gaps);
}

} // namespace

// The one place that decides between the two layouts. Drawing height and writing lines both ask
// here, so they switch together: 10 steel, 6 seal, 4 tension and 4 accessory rows make 24 and stay
// roomy, one more is compact.
bool OrderWorkshopPdfDocument::isCompact(const OrderWorkshopPdfSheetLayout &layout)
{
    const size_t rows = layout.steelRows.size() + layout.sealRows.size() + layout.tensionRows.size() + layout.accessoryRows.size();
    return rows > kWorkshopCompactRowLimit;
}

// Going compact frees 50 pt here, and two writing lines fewer free another 30 in the notes card, 2
// * 12 plus 2 * 3.
double OrderWorkshopPdfDocument::isometricPanelHeight(const OrderWorkshopPdfSheetLayout &layout)
{
    return isCompact(layout) ? 160 : 210;
}

// Must stay at 1 or more: the height formula of the notes card counts one gap fewer than lines.
int OrderWorkshopPdfDocument::writingLineCount(const OrderWorkshopPdfSheetLayout &layout)
{
    return isCompact(layout) ? 1 : 3;
}

QByteArray OrderWorkshopPdfDocument::build(const OrderWorkshopPdfInput &input)
{
    // Styles and images are prepared once, ahead of write, so a font or drawing that fails does so
    // before any page is begun. The styles must outlive the call to write, as the page refers to
    // them.
    const OrderWorkshopPdfStyles styles = OrderWorkshopPdfStyles::create(input.fonts.regular, input.fonts.bold);
    const QImage drawing = OrderPdfPage::decodeDrawing(input.isometricPng);
    const std::optional<QImage> leftLogo = OrderPdfPage::decodeLogo(input.branding.leftLogo);
    const std::optional<QImage> rightLogo = OrderPdfPage::decodeLogo(input.branding.rightLogo);
    return OrderPdfPage::write([&](QPaintDevice *device) {
        // Filled by position, so the values must keep the order of WorkshopPage's members; the two
        // logos have the same type and could be swapped unnoticed.
        const WorkshopPage page{input, styles, drawing, leftLogo, rightLogo, device};
        return workshopContent(page);
    });
}

} // namespace quorvalin
