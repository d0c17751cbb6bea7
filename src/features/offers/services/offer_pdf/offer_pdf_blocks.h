#pragma once

#include "common/utils/pdf/pdf_block.h"
#include "common/utils/pdf/pdf_box.h"
#include "common/utils/pdf/pdf_stack.h"
#include "common/utils/pdf/pdf_text_block.h"
#include "features/offers/services/offer_pdf/offer_pdf_page_context.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

namespace quorvalin {

// The small layout pieces every section of the offer page is made of: blocks placed in a group
// or a column, texts in the page's language, prices in the offer's currency, the thin box.
namespace OfferPdfBlocks {

using Placed = PdfStack::Placed;

// The items painted at their offsets inside one block of the given size.
PdfBlock group(double width, double height, const QList<Placed> &items);
// Blocks one under the other; gaps[i] follows block i. Narrower blocks are placed by alignment.
PdfBlock column(double width, const QList<PdfBlock> &blocks, const QList<double> &gaps, Qt::Alignment alignment = Qt::AlignLeft);

// The translated text of a key.
QString text(const OfferPdfPageContext &context, const char *key);
// The text in capitals, cased for the page's language.
QString upper(const OfferPdfPageContext &context, const QString &text);
// A paragraph that shrinks to a floor, then loses its end, to stay within maxLines (0: no limit).
PdfBlock text(const OfferPdfPageContext &context, const QList<PdfTextSpan> &spans, double width,
              Qt::Alignment alignment = Qt::AlignLeft, int maxLines = 0);
QString price(const OfferPdfPageContext &context, double amount);
// The thin rounded frame of the page's boxes.
PdfBoxStyle lineBox(const OfferPdfPageContext &context, std::optional<QColor> fill = std::nullopt);

} // namespace OfferPdfBlocks

} // namespace quorvalin
