#pragma once

#include <QColor>

namespace quorvalin {

// One slice of a ring chart; only values above 0 are drawn.
struct ReportingPieSlice {
    double value = 0;
    QColor color;

    bool operator==(const ReportingPieSlice &other) const = default;
};

} // namespace quorvalin
