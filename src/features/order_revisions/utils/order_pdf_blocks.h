#pragma once

#include "common/utils/pdf/pdf_block.h"
#include "common/utils/pdf/pdf_box.h"
#include "common/utils/pdf/pdf_text_style.h"

#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QString>

#include <optional>

class QPaintDevice;

namespace quorvalin {

// The pieces both order PDFs are built of: texts that keep to their room, cards, bars, the
// accent title and the title strip.
namespace OrderPdfBlocks {

// Values that do not fit their room shrink down to this size, then lose their end to an ellipsis.
inline constexpr double kShrinkFloor = 6;

struct TextRoom {
    Qt::Alignment alignment = Qt::AlignLeft;
    // 0: as many lines as the text needs.
    int maxLines = 1;
    std::optional<double> maxHeight = {};
};

PdfBlock text(const QString &text, const PdfTextStyle &style, double width, QPaintDevice *device, const TextRoom &room = {});
// The width the text takes on one line, at most maxWidth.
double textWidth(const QString &text, const PdfTextStyle &style, double maxWidth, QPaintDevice *device);

// A box around the content: filled, the content clipped to the rounded outline, the border drawn
// over both. As tall as the content and the padding, or as fixedHeight.
PdfBlock card(const PdfBlock &content, const PdfBoxStyle &style, const QMarginsF &padding,
              std::optional<double> fixedHeight = std::nullopt);
// A filled rounded rectangle.
PdfBlock bar(double width, double height, const QColor &color, double radius = 0);
// The picture scaled to fit the slot and centred in it.
PdfBlock picture(const QImage &image, double width, double height);

struct AccentTitle {
    QString title;
    PdfTextStyle titleStyle;
    std::optional<QString> subtitle = {};
    PdfTextStyle subtitleStyle = {};
    QColor barColor;
};
// A red bar 2.5 × 10 pt, 5 pt of space and the title; the subtitle at the right end of the line.
// The line is centred vertically.
PdfBlock accentTitle(const AccentTitle &title, double width, QPaintDevice *device);

// A strip over the full width filled with fill, its bottom line lineWidth thick in lineColor, the
// content inside the padding; rounded at the top by topRadius.
PdfBlock titleStrip(const PdfBlock &content, double width, const QColor &fill, const QColor &lineColor, double lineWidth,
                    const QMarginsF &padding, double topRadius);

} // namespace OrderPdfBlocks

} // namespace quorvalin
