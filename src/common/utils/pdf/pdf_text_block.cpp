#include "common/utils/pdf/pdf_text_block.h"

#include "common/utils/pdf/pdf_missing_glyphs.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace quorvalin {

namespace {

constexpr double kPdfTextUnlimited = 1e9;
const QChar kPdfEllipsis(0x2026);

QFont pdfUnshapedFont(const QFont &font, double scale)
{
    QFont result = font;
    // Slanted by the block itself (pdfBlockOf): the PDF keeps no synthesised italic of a font
    // without an italic face.
    result.setItalic(false);
    result.setPointSizeF(font.pointSizeF() * scale);
    result.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    result.setKerning(false);
    return result;
}

struct PdfPreparedText {
    QString text;
    QList<QTextLayout::FormatRange> formats;
    QFont baseFont;
};

// The runs cut to their first `length` characters, with the ellipsis after them when asked.
PdfPreparedText pdfPrepareText(const QList<PdfTextSpan> &spans, double scale, qsizetype length, bool ellipsis)
{
    PdfPreparedText prepared;
    qsizetype remaining = length;
    for (const PdfTextSpan &span : spans) {
        if (remaining <= 0)
            break;
        QString part = span.text.left(remaining);
        remaining -= part.size();
        part.replace(QLatin1Char('\n'), QChar::LineSeparator);
        if (part.isEmpty())
            continue;
        QTextCharFormat format;
        format.setFont(pdfUnshapedFont(span.style.font, scale));
        format.setForeground(span.style.color);
        prepared.formats.append({static_cast<int>(prepared.text.size()), static_cast<int>(part.size()), format});
        prepared.text += part;
    }
    if (!spans.isEmpty())
        prepared.baseFont = pdfUnshapedFont(spans.first().style.font, scale);
    if (ellipsis) {
        while (!prepared.text.isEmpty() && prepared.text.back().isSpace())
            prepared.text.chop(1);
        // The ellipsis takes the style of the run it ends.
        if (!prepared.formats.isEmpty()) {
            QTextLayout::FormatRange &last = prepared.formats.last();
            last.length = static_cast<int>(prepared.text.size()) - last.start + 1;
            if (last.length <= 0)
                prepared.formats.removeLast();
        }
        prepared.text += kPdfEllipsis;
    }
    return prepared;
}

struct PdfLaidText {
    std::shared_ptr<QTextLayout> layout;
    double height = 0;
    int lineCount = 0;
    double widest = 0;
};

// keepWords: lines break between words only, so that a word wider than the line shows as a line
// wider than the width (and the caller shrinks the text); otherwise words break anywhere.
PdfLaidText pdfLayOut(const PdfPreparedText &prepared, double width, Qt::Alignment alignment, QPaintDevice *device,
                      bool keepWords = false)
{
    auto layout = std::make_shared<QTextLayout>(prepared.text, prepared.baseFont, device);
    QTextOption option(alignment);
    option.setWrapMode(keepWords ? QTextOption::WordWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setFormats(prepared.formats);
    layout->setCacheEnabled(true);
    double y = 0;
    double widest = 0;
    int count = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
        ++count;
    }
    layout->endLayout();
    return {layout, y, count, widest};
}

double pdfSmallestPointSize(const QList<PdfTextSpan> &spans)
{
    double smallest = std::numeric_limits<double>::max();
    for (const PdfTextSpan &span : spans)
        smallest = std::min(smallest, span.style.font.pointSizeF());
    return smallest;
}

// Letters up to Latin Extended-A (Turkish and German included) are in every font a page embeds:
// only other text is checked glyph by glyph.
bool pdfIsPlainLatin(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar character) { return character.unicode() < 0x0180; });
}

// The runs with what their fonts cannot draw made visible (PdfMissingGlyphs).
QList<PdfTextSpan> pdfDrawableSpans(const QList<PdfTextSpan> &spans)
{
    QList<PdfTextSpan> drawable = spans;
    for (PdfTextSpan &span : drawable) {
        if (!pdfIsPlainLatin(span.text))
            span.text = PdfMissingGlyphs::replaced(span.text, span.style.font);
    }
    return drawable;
}

qsizetype pdfTotalLength(const QList<PdfTextSpan> &spans)
{
    qsizetype total = 0;
    for (const PdfTextSpan &span : spans)
        total += span.text.size();
    return total;
}

// A paragraph whose runs are all italic is drawn slanted, each line about its baseline.
PdfBlock pdfBlockOf(const PdfLaidText &laid, double width, bool slanted)
{
    std::shared_ptr<QTextLayout> layout = laid.layout;
    if (!slanted)
        return PdfBlock(width, laid.height, [layout](QPainter &painter, QPointF topLeft) { layout->draw(&painter, topLeft); });
    return PdfBlock(width, laid.height, [layout](QPainter &painter, QPointF topLeft) {
        for (int index = 0; index < layout->lineCount(); ++index) {
            const QTextLine line = layout->lineAt(index);
            const double baseline = line.y() + line.ascent();
            painter.save();
            painter.translate(topLeft + QPointF(0, baseline));
            painter.shear(-0.2, 0);
            line.draw(&painter, QPointF(0, -baseline));
            painter.restore();
        }
    });
}

bool pdfAllItalic(const QList<PdfTextSpan> &spans)
{
    if (spans.isEmpty())
        return false;
    for (const PdfTextSpan &span : spans)
        if (!span.style.font.italic())
            return false;
    return true;
}

// The tallest line the runs make at the scale (lines are as tall as their tallest run).
double pdfLineHeight(const QList<PdfTextSpan> &spans, double scale, QPaintDevice *device)
{
    double tallest = 0;
    for (const PdfTextSpan &span : spans) {
        const PdfPreparedText probe = pdfPrepareText({{QStringLiteral("X"), span.style}}, scale, 1, false);
        tallest = std::max(tallest, pdfLayOut(probe, kPdfTextUnlimited, Qt::AlignLeft, device).height);
    }
    return tallest;
}

} // namespace

double PdfTextBlock::lineHeight(const PdfTextStyle &style, QPaintDevice *device)
{
    return pdfLineHeight({{QStringLiteral("X"), style}}, 1, device);
}

PdfTextBlock::Fit PdfTextBlock::fit(const QList<PdfTextSpan> &given, double width, const PdfTextOptions &options,
                                    QPaintDevice *device)
{
    const QList<PdfTextSpan> spans = pdfDrawableSpans(given);
    const qsizetype length = pdfTotalLength(spans);
    const bool slanted = pdfAllItalic(spans);
    const double smallest = pdfSmallestPointSize(spans);
    const bool shrinks = options.minPointSize > 0 && smallest > options.minPointSize;
    const double minScale = shrinks ? options.minPointSize / smallest : 1;
    double room = options.maxHeight.value_or(kPdfTextUnlimited);
    if (options.maxLines > 0)
        // A little slack so that rounding never costs the last line.
        room = std::min(room, options.maxLines * pdfLineHeight(spans, 1, device) + 0.01);
    // Whatever the room, one line shows.
    room = std::max(room, pdfLineHeight(spans, minScale, device) + 0.01);

    const auto fitted = [&](const PdfLaidText &laid, double scale, bool clipped, const QString &shown) {
        return Fit{pdfBlockOf(laid, width, slanted), scale, laid.lineCount, clipped, shown};
    };
    // A text that may shrink also shrinks for a word wider than the line.
    const auto fits = [&](const PdfLaidText &laid) {
        return laid.height <= room && (!shrinks || laid.widest <= width + 0.01);
    };

    const PdfPreparedText full = pdfPrepareText(spans, 1, length, false);
    PdfLaidText laid = pdfLayOut(full, width, options.alignment, device, shrinks);
    if (fits(laid) || length == 0)
        return fitted(laid, 1, false, full.text);

    if (shrinks) {
        // Half a point at a time on the smallest run.
        for (double size = smallest - 0.5; size > options.minPointSize + 1e-9; size -= 0.5) {
            const double scale = size / smallest;
            const PdfPreparedText shrunk = pdfPrepareText(spans, scale, length, false);
            laid = pdfLayOut(shrunk, width, options.alignment, device, true);
            if (fits(laid))
                return fitted(laid, scale, false, shrunk.text);
        }
        const PdfPreparedText smallestText = pdfPrepareText(spans, minScale, length, false);
        laid = pdfLayOut(smallestText, width, options.alignment, device, true);
        if (fits(laid))
            return fitted(laid, minScale, false, smallestText.text);
        // Words that are still too wide break where they must.
        laid = pdfLayOut(smallestText, width, options.alignment, device);
        if (laid.height <= room)
            return fitted(laid, minScale, false, smallestText.text);
    }

    // The longest start of the text that fits with the ellipsis after it.
    qsizetype low = 0;
    qsizetype high = length - 1;
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (pdfLayOut(pdfPrepareText(spans, minScale, middle, true), width, options.alignment, device).height <= room)
            low = middle;
        else
            high = middle - 1;
    }
    const PdfPreparedText cut = pdfPrepareText(spans, minScale, low, true);
    laid = pdfLayOut(cut, width, options.alignment, device);
    return fitted(laid, minScale, true, cut.text);
}

PdfBlock PdfTextBlock::layout(const QList<PdfTextSpan> &spans, double width, const PdfTextOptions &options,
                              QPaintDevice *device)
{
    return fit(spans, width, options, device).block;
}

double PdfTextBlock::naturalWidth(const QList<PdfTextSpan> &given, QPaintDevice *device)
{
    const QList<PdfTextSpan> spans = pdfDrawableSpans(given);
    const PdfPreparedText prepared = pdfPrepareText(spans, 1, pdfTotalLength(spans), false);
    const PdfLaidText laid = pdfLayOut(prepared, kPdfTextUnlimited, Qt::AlignLeft, device);
    double widest = 0;
    for (int index = 0; index < laid.layout->lineCount(); ++index)
        widest = std::max(widest, laid.layout->lineAt(index).naturalTextWidth());
    return std::ceil(widest * 100) / 100;
}

} // namespace quorvalin
