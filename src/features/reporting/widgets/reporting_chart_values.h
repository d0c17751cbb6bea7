#pragma once

#include "features/reporting/widgets/reporting_line_series.h"
#include "features/reporting/widgets/reporting_pie_slice.h"

#include <QColor>
#include <QVariant>
#include <QVariantList>

#include <vector>

namespace quorvalin {

// Chart inputs as QML hands them over ({value, color}, {values, color, filled}), read into values
// that compare by content, so that a rebuilt list with the same figures costs no repaint.
namespace ReportingChartValues {

// A colour given as a colour or as a text such as "#10B981"; invalid otherwise.
QColor colorOf(const QVariant &value);
// A finite number, else 0.
double numberOf(const QVariant &value);
// Every slice whose value is above 0, in order.
std::vector<ReportingPieSlice> slicesFrom(const QVariantList &slices);
std::vector<ReportingLineSeries> seriesFrom(const QVariantList &series);

} // namespace ReportingChartValues

} // namespace quorvalin
