/*
 * Reads loosely typed QML lists into typed chart data. Bad input raises no error: a number that
 * cannot be read becomes 0 and a colour that cannot be read becomes an invalid QColor.
 */
#include "features/reporting/widgets/reporting_chart_values.h"

#include <QString>
#include <QVariantMap>

#include <cmath>

namespace quorvalin::ReportingChartValues {

QColor colorOf(const QVariant &value)
{
    // The exact type is tested, so only a real colour or a text is read and no other type is
    // converted.
    if (value.metaType() == QMetaType::fromType<QColor>())
        return value.value<QColor>();
    if (value.metaType() == QMetaType::fromType<QString>())
        return QColor::fromString(value.toString());
    return {};
}

double numberOf(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0;
}

std::vector<ReportingPieSlice> slicesFrom(const QVariantList &slices)
{
    std::vector<ReportingPieSlice> kept;
    kept.reserve(static_cast<std::size_t>(slices.size()));
    for (const QVariant &entry : slices) {
        const QVariantMap slice = entry.toMap();
        const double value = numberOf(slice.value(QStringLiteral("value")));
        // Dropped slices shift the later ones, so an index in the result may differ from the index
        // in the QML list.
        if (value > 0)
            kept.push_back({value, colorOf(slice.value(QStringLiteral("color")))});
    }
    return kept;
}

std::vector<ReportingLineSeries> seriesFrom(const QVariantList &series)
{
    std::vector<ReportingLineSeries> lines;
    lines.reserve(static_cast<std::size_t>(series.size()));
    for (const QVariant &entry : series) {
        const QVariantMap map = entry.toMap();
        ReportingLineSeries line;
        const QVariantList values = map.value(QStringLiteral("values")).toList();
        line.values.reserve(static_cast<std::size_t>(values.size()));
        // An unreadable value is kept as 0, unlike a slice, so that the values after it keep their
        // positions in the series.
        for (const QVariant &value : values)
            line.values.push_back(numberOf(value));
        line.color = colorOf(map.value(QStringLiteral("color")));
        line.filled = map.value(QStringLiteral("filled")).toBool();
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace quorvalin::ReportingChartValues
