#pragma once

#include <QRectF>
#include <QString>
#include <Qt>

namespace quorvalin {

// A single line of chart text in its box; a text wider than the box is cut with "…".
struct ReportingChartTextBox {
    QString text;
    QRectF box;
    Qt::Alignment alignment = Qt::AlignLeft;

    bool operator==(const ReportingChartTextBox &other) const = default;
};

} // namespace quorvalin
