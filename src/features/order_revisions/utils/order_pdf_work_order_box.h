#pragma once

#include "common/utils/pdf/pdf_block.h"
#include "common/utils/pdf/pdf_text_style.h"
#include "features/order_revisions/utils/order_pdf_palette.h"

#include <QString>

#include <optional>

class QPaintDevice;

namespace quorvalin {

// The box at the right of both order PDFs' headers: the work order number, the revised label and
// the date, right-aligned, with a red bar down its left edge.
namespace OrderPdfWorkOrderBox {

inline constexpr double kWidth = 108;

struct Content {
    QString number;
    std::optional<QString> revisedLabel = {};
    QString dateLine;
};

struct Styles {
    PdfTextStyle number;
    PdfTextStyle revisedLabel;
    PdfTextStyle dateLine;
};

PdfBlock layout(const Content &content, const Styles &styles, const OrderPdfPalette &palette, QPaintDevice *device);

// "REVISED-2", "REVİZE-2": the document language's revised label for the number, in its capitals;
// nothing below revision 1.
std::optional<QString> revisedLabel(int revisionNumber, const QString &language);

} // namespace OrderPdfWorkOrderBox

} // namespace quorvalin
