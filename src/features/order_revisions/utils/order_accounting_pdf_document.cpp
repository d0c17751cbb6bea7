/*
 * Lays out one order's accounting record and returns the PDF bytes. The entry point prepares
 * styles and images, then gives the page writer a callback that builds the content for the device
 * it receives. The builders share one page context and work from the outside in: a parent fixes
 * the width, its children measure their text at that width, and the finished blocks are stacked
 * into a single column. Painting comes after layout, so paint closures must carry their own copies
 * of what they draw.
 */
#include "features/order_revisions/utils/order_accounting_pdf_document.h"

#include "common/utils/pdf/pdf_stack.h"
#include "core/utils/locale_number_helper.h"
#include "features/offers/services/offer_pdf/offer_pdf_texts.h"
#include "features/order_revisions/utils/order_accounting_pdf_styles.h"
#include "features/order_revisions/utils/order_pdf_blocks.h"
#include "features/order_revisions/utils/order_pdf_brand_bar.h"
#include "features/order_revisions/utils/order_pdf_header.h"
#include "features/order_revisions/utils/order_pdf_page.h"
#include "features/order_revisions/utils/order_pdf_work_order_box.h"
#include "features/orders/utils/order_detail_display.h"

#include <algorithm>

namespace quorvalin {

namespace {

constexpr double kAccountingCardBorder = 0.7;
constexpr double kAccountingCardRadius = 6;
constexpr double kAccountingColumnGap = 6;
constexpr double kAccountingIsometricHeight = 220;
const QColor kAccountingWhite(Qt::white);

// Context handed to the builders during one layout pass. Input and styles are borrowed and must
// outlive it, while the images are held by value. The context itself is a local of the layout
// callback, so a block that leaves the callback must not refer back to it.
struct AccountingPage {
    const OrderAccountingPdfInput &input;
    const OrderAccountingPdfStyles &styles;
    QImage drawing;
    std::optional<QImage> leftLogo;
    std::optional<QImage> rightLogo;
    QPaintDevice *device = nullptr;

    const OrderPdfPalette &palette() const { return styles.palette; }
    // Uses the document language from the input, so the PDF can differ from the language of the
    // user interface.
    QString translated(const char *key) const { return OfferPdfTexts::pdfTranslate(QString::fromLatin1(key), input.language); }
    QString approvedDate() const { return OrderDetailDisplay::formatDate(input.record.approvedAt(), input.language); }
};

PdfBoxStyle accountingCard(const AccountingPage &page, const QColor &fill)
{
    return {.fill = fill,
            .border = page.palette().line,
            .borderWidth = kAccountingCardBorder,
            .radii = PdfCornerRadii::all(kAccountingCardRadius)};
}

// Passes on the page's device, so text is measured for the same device in the whole document;
// mixing devices could give widths and line breaks that do not match.
PdfBlock accountingText(const AccountingPage &page, const QString &text, const PdfTextStyle &style, double width,
                        const OrderPdfBlocks::TextRoom &room = {})
{
    return OrderPdfBlocks::text(text, style, width, page.device, room);
}

PdfBlock accountingAccentTitle(const AccountingPage &page, const QString &title, std::optional<QString> subtitle, double width)
{
    return OrderPdfBlocks::accentTitle({.title = title,
                                        .titleStyle = page.styles.sectionTitle,
                                        .subtitle = std::move(subtitle),
                                        .subtitleStyle = page.styles.smallMuted,
                                        .barColor = page.palette().accentRed},
                                       width, page.device);
}

PdfBlock accountingHeader(const AccountingPage &page, double width)
{
    const OrderAccountingPdfStyles &styles = page.styles;
    const FinancialRecord &record = page.input.record;
    const OrderPdfWorkOrderBox::Content box{
        .number = QString::number(record.workOrderNumber()),
        .revisedLabel = OrderPdfWorkOrderBox::revisedLabel(record.revisionNumber(), page.input.language),
        .dateLine = page.approvedDate()};
    // When the branding asks for the default offer title, both logos are left out, even if they
    // were decoded successfully.
    const bool logos = !page.input.branding.shouldShowDefaultOfferTitle();
    const QString title = page.translated("order_accounting_pdf_title");
    // The title is given as a function of width because the header decides how much room is left
    // for it beside the other parts. The closure borrows the page and its styles, so it is valid
    // only while they are.
    const OrderPdfHeader::Content content{
        .titleColumn = [&page, &styles, title](double titleWidth) { return accountingText(page, title, styles.documentTitle, titleWidth); },
        .workOrderBox = OrderPdfWorkOrderBox::layout(box, {styles.workOrderNumber, styles.strong, styles.smallMuted}, page.palette(),
                                                     page.device),
        .leftLogo = logos ? page.leftLogo : std::nullopt,
        .rightLogo = logos ? page.rightLogo : std::nullopt};
    return OrderPdfHeader::layout(content, width, page.palette());
}

PdfBlock accountingSummaryField(const AccountingPage &page, const QString &label, const QString &value, double width)
{
    return PdfStack::column(width,
                            {accountingText(page, label, page.styles.smallMuted, width),
                             accountingText(page, value, page.styles.strong, width, {.maxLines = 2})},
                            {2});
}

PdfBlock accountingSummaryCard(const AccountingPage &page, double width)
{
    const FinancialRecord &record = page.input.record;
    // The card below adds 6 of padding on each side, which brings the block back to the full
    // width. Three fields with two gaps of 10 fill the inside: a width of 500 gives 488 inside and
    // 156 for each field.
    const double inner = width - 12;
    const double field = (inner - 20) / 3;
    const PdfBlock fields =
        PdfStack::row({accountingSummaryField(page, page.translated("create_offer_customer_title"), record.customerTitle(), field),
                       accountingSummaryField(page, page.translated("order_financial_source_offer"), record.sourceOfferNumber(), field),
                       accountingSummaryField(page, page.translated("order_financial_approved_at"), page.approvedDate(), field)},
                      10);
    const PdfBlock column = PdfStack::column(
        inner, {accountingAccentTitle(page, page.translated("order_accounting_pdf_section_summary"), std::nullopt, inner), fields}, {6});
    return OrderPdfBlocks::card(column, accountingCard(page, page.palette().cardTint), QMarginsF(6, 6, 6, 6));
}

// One display row over the width: label and value, or on a tinted strip with a navy bar when
// highlighted; a thin line under it unless it is the last.
PdfBlock accountingRow(const AccountingPage &page, const OfferDetailInfoRow &row, double width, bool last)
{
    const OrderAccountingPdfStyles &styles = page.styles;
    const OrderPdfPalette &palette = page.palette();
    const bool highlighted = row.isEmphasized();
    // A highlighted row gives up 9 points on the left, 3 for the bar and 6 for the gap after it.
    // Its label moves right and both texts get a little narrower, but the value keeps the same
    // right edge as in ordinary rows.
    const double barSpace = highlighted ? 3 + 6 : 0;
    const double inner = width - 16 - barSpace;
    // Label and value share the space 5 to 7 after a gap of 6. An ordinary row 250 wide has 234
    // inside its side margins, so the label gets 95 and the value 133.
    const double labelWidth = (inner - 6) * 5 / 12;
    const double valueWidth = inner - 6 - labelWidth;
    const PdfBlock label = accountingText(page, row.label(), highlighted ? styles.strong : styles.rowLabel, labelWidth, {.maxLines = 2});
    const PdfBlock value = accountingText(page, row.value(), highlighted ? styles.highlightedValue : styles.strong, valueWidth,
                                          {.alignment = Qt::AlignRight, .maxLines = 2});
    // The taller of the two texts sets the height, plus 4.5 above and 4.5 below. The paint offsets
    // further down rely on the same 4.5.
    const double height = std::max(label.height(), value.height()) + 9;
    const QColor strip = palette.stripTint;
    const QColor navy = palette.navy;
    const QColor line = palette.line;
    // Captures by value, because the block is painted after the page context it was built from may
    // be gone.
    return PdfBlock(width, height, [=](QPainter &painter, QPointF topLeft) {
        if (highlighted) {
            painter.fillRect(QRectF(topLeft, QSizeF(width, height)), strip);
            PdfBox::paint(painter, QRectF(topLeft + QPointF(8, 4.5), QSizeF(3, 12)), {.fill = navy, .radii = PdfCornerRadii::all(1)});
        }
        label.paint(painter, topLeft + QPointF(8 + barSpace, 4.5));
        value.paint(painter, topLeft + QPointF(width - 8 - valueWidth, 4.5));
        // The separator lies inside the row's own height, at its bottom edge, so it adds nothing
        // to the stacked height.
        if (!last)
            painter.fillRect(QRectF(topLeft.x(), topLeft.y() + height - 0.4, width, 0.4), line);
    });
}

// A white card with a title strip and the rows; nothing for no rows.
std::optional<PdfBlock> accountingSection(const AccountingPage &page, const std::vector<OfferDetailInfoRow> &rows, const char *titleKey,
                                          double width)
{
    if (rows.empty())
        return std::nullopt;
    const OrderPdfPalette &palette = page.palette();
    // The 14 taken off matches the strip's left and right padding of 7 each; change them together
    // or the title will no longer fit its strip.
    const PdfBlock title = accountingAccentTitle(page, page.translated(titleKey), std::nullopt, width - 14);
    QList<PdfBlock> blocks{
        OrderPdfBlocks::titleStrip(title, width, palette.stripTint, palette.line, 0.5, QMarginsF(7, 5, 7, 5), kAccountingCardRadius)};
    for (size_t index = 0; index < rows.size(); ++index)
        blocks.append(accountingRow(page, rows.at(index), width, index + 1 == rows.size()));
    // No padding here, so the strip and the row tints reach the card's edges. The card clips them
    // to its rounded outline, and the strip uses the same corner radius.
    return OrderPdfBlocks::card(PdfStack::column(width, blocks, {}), accountingCard(page, kAccountingWhite), QMarginsF());
}

PdfBlock accountingIsometricPanel(const AccountingPage &page, double width)
{
    const double inner = width - 10;
    const PdfBlock title = accountingAccentTitle(page, page.translated("pdf_isometric_view"),
                                                 page.translated("order_workshop_pdf_isometric_axes_hint"), inner);
    // The panel has a fixed height, so the drawing gets what remains after 10 of padding, the
    // title and the gap of 3. A title 20 high leaves 187 for it. A title that wraps makes the
    // drawing smaller, not the panel taller, and the clamp keeps the height from going negative.
    const double drawingHeight = std::max(0.0, kAccountingIsometricHeight - 10 - title.height() - 3);
    return OrderPdfBlocks::card(PdfStack::column(inner, {title, OrderPdfBlocks::picture(page.drawing, inner, drawingHeight)}, {3}),
                                accountingCard(page, kAccountingWhite), QMarginsF(5, 5, 5, 5), kAccountingIsometricHeight);
}

PdfBlock accountingRightColumn(const AccountingPage &page, double width)
{
    const AccountingDetailDisplay &display = page.input.display;
    // These rows are made here because the display rows do not supply them as a section of their
    // own. The currency row is present in any case, so the column has at least one card; the rate
    // row is added only when there is a rate text.
    std::vector<OfferDetailInfoRow> currency{
        OfferDetailInfoRow(page.translated("create_offer_currency"), page.input.displayCurrency, true)};
    if (page.input.exchangeRateText)
        currency.emplace_back(page.translated("offer_detail_exchange_rate"), *page.input.exchangeRateText);
    QList<PdfBlock> blocks;
    for (const std::optional<PdfBlock> &section :
         {accountingSection(page, display.termsRows, "offer_detail_section_terms", width),
          accountingSection(page, currency, "create_offer_currency", width),
          accountingSection(page, display.pricingRows, "offer_detail_section_pricing", width)}) {
        // Sections without rows come back as nothing and are skipped, so no empty card is drawn.
        if (section)
            blocks.append(*section);
    }
    return PdfStack::column(width, blocks, {5, 5});
}

PdfBlock accountingContent(const AccountingPage &page)
{
    const double width = OrderPdfPage::kContentWidth;
    // Two equal columns and the gap between them add up to the content width, which keeps their
    // outer edges in line with the full-width cards above and below.
    const double columnWidth = (width - kAccountingColumnGap) / 2;
    const std::optional<PdfBlock> tankAndCost =
        accountingSection(page, page.input.display.tankAndCostRows, "order_accounting_section_tank_cost", width);
    QList<PdfBlock> blocks{OrderPdfBrandBar::layout(width, page.palette()), accountingHeader(page, width), accountingSummaryCard(page, width),
                           PdfStack::row({accountingIsometricPanel(page, columnWidth), accountingRightColumn(page, columnWidth)},
                                         kAccountingColumnGap)};
    // There must be one gap fewer than there are blocks. Without the tank and cost card, five
    // blocks take 8, 6, 6, 8; with it, six blocks take 8, 6, 6, 6, 8. The closing bar thus has 8
    // above it in both cases.
    QList<double> gaps{8, 6, 6, tankAndCost ? 6.0 : 8.0};
    if (tankAndCost) {
        blocks.append(*tankAndCost);
        gaps.append(8);
    }
    blocks.append(OrderPdfBrandBar::layout(width, page.palette()));
    return PdfStack::column(width, blocks, gaps);
}

} // namespace

std::optional<QString> OrderAccountingPdfDocument::exchangeRateText(const QString &displayCurrency, const AccountingOfferExchangeRates &rates,
                                                                    const QString &language)
{
    // Stays empty for any code other than exactly USD or EUR, which makes the result empty too.
    std::optional<double> rate;
    if (displayCurrency == QLatin1String("USD"))
        rate = rates.usdRate;
    else if (displayCurrency == QLatin1String("EUR"))
        rate = rates.eurRate;
    if (!rate)
        return std::nullopt;
    return QStringLiteral("1 ") + displayCurrency + QStringLiteral(" = ") + LocaleNumberHelper::format(language, *rate, 2)
           + QStringLiteral(" TL");
}

QByteArray OrderAccountingPdfDocument::build(const OrderAccountingPdfInput &input)
{
    const OrderAccountingPdfStyles styles = OrderAccountingPdfStyles::create(input.fonts.regular, input.fonts.bold);
    const QImage drawing = OrderPdfPage::decodeDrawing(input.isometricPng);
    const std::optional<QImage> leftLogo = OrderPdfPage::decodeLogo(input.branding.leftLogo);
    const std::optional<QImage> rightLogo = OrderPdfPage::decodeLogo(input.branding.rightLogo);
    // Fonts and images are prepared once before the writer runs, and these locals live until it
    // returns. That is what allows the callback to capture by reference and the page to borrow the
    // styles.
    return OrderPdfPage::write([&](QPaintDevice *device) {
        const AccountingPage page{input, styles, drawing, leftLogo, rightLogo, device};
        return accountingContent(page);
    });
}

} // namespace quorvalin
