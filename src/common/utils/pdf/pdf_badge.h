#pragma once

#include "common/utils/pdf/pdf_block.h"
#include "common/utils/pdf/pdf_box.h"
#include "common/utils/pdf/pdf_text_style.h"

#include <QList>
#include <QMarginsF>
#include <QString>

class QPaintDevice;

namespace quorvalin {

// A short label in a rounded, filled box as wide as its text, and the wrapping row that holds
// several of them.
namespace PdfBadge {

// The text stays on one line; a badge wider than maxWidth shrinks its text, then cuts it.
PdfBlock layout(const QString &text, const PdfTextStyle &style, const PdfBoxStyle &box, const QMarginsF &padding,
                double maxWidth, QPaintDevice *device);
// Blocks left to right, spacing apart, wrapping to a new line (runSpacing below) at the width.
PdfBlock wrapRow(const QList<PdfBlock> &blocks, double width, double spacing, double runSpacing);

} // namespace PdfBadge

} // namespace quorvalin
