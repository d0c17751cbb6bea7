#pragma once

#include "common/utils/pdf/pdf_block.h"
#include "common/utils/pdf/pdf_text_style.h"

#include <QList>
#include <QString>

#include <optional>

class QPaintDevice;

namespace quorvalin {

// One run of a paragraph in its own style.
struct PdfTextSpan {
    QString text;
    PdfTextStyle style;
};

struct PdfTextOptions {
    Qt::Alignment alignment = Qt::AlignLeft;
    // Room for this many lines at the full size; 0 for no limit.
    int maxLines = 0;
    // Room in points; with maxLines the smaller of the two.
    std::optional<double> maxHeight = {};
    // Text that does not fit its room shrinks until its smallest run reaches this size (0: never
    // shrinks), then loses its end to an ellipsis.
    double minPointSize = 0;
};

// A paragraph of styled runs wrapped to a width: measured before it is drawn, shrunk and then
// cut with an ellipsis when it is given less room than it needs (a paragraph that may shrink
// also shrinks for a word wider than its line). Line breaks in the text are kept. A paragraph of
// italic runs only is slanted by the block (a font without an italic face stays upright in the
// PDF otherwise); in mixed paragraphs italic runs stay upright. Text is laid out for the page's
// device (72 units per inch) and drawn unshaped (QFont::PreferNoShaping): shaping swaps
// punctuation for glyphs the PDF cannot map back to characters.
namespace PdfTextBlock {

struct Fit {
    PdfBlock block = {};
    // The factor applied to every run's size (1 when the text fits as it is).
    double scale = 1;
    int lineCount = 0;
    bool clipped = false;
    // What is drawn, the ellipsis included.
    QString shownText = {};
};

Fit fit(const QList<PdfTextSpan> &spans, double width, const PdfTextOptions &options, QPaintDevice *device);
PdfBlock layout(const QList<PdfTextSpan> &spans, double width, const PdfTextOptions &options, QPaintDevice *device);
// The width of the widest line when nothing wraps.
double naturalWidth(const QList<PdfTextSpan> &spans, QPaintDevice *device);
// The height of one line of the style.
double lineHeight(const PdfTextStyle &style, QPaintDevice *device);

} // namespace PdfTextBlock

} // namespace quorvalin
