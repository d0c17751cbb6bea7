#pragma once

#include "common/utils/pdf/pdf_block.h"

#include <QList>
#include <QPointF>

namespace quorvalin {

// Blocks put together into one: at given offsets, one under the other, or side by side.
namespace PdfStack {

struct Placed {
    PdfBlock block;
    QPointF at;
};

// The items painted at their offsets inside one block of the given size.
PdfBlock group(double width, double height, const QList<Placed> &items);
// Blocks one under the other; gaps[i] follows block i. Narrower blocks are placed by alignment.
PdfBlock column(double width, const QList<PdfBlock> &blocks, const QList<double> &gaps, Qt::Alignment alignment = Qt::AlignLeft);
// Blocks left to right, gap apart, as tall as the tallest; lower ones are placed by alignment
// (top, vertical centre or bottom).
PdfBlock row(const QList<PdfBlock> &blocks, double gap, Qt::Alignment alignment = Qt::AlignTop);

} // namespace PdfStack

} // namespace quorvalin
