/*
 * Builds the shell's window values from a QML map, replacing what cannot be read with neutral
 * values instead of failing. Numbers pass through one helper, so sizes and margins treat bad input
 * alike, while display features are parsed by their own type.
 */
#include "common/shell_layout/app_shell_media_query.h"

#include <QVariant>
#include <QVariantList>

#include <cmath>

namespace quorvalin {

namespace {

double mediaQueryNumber(const QVariantMap &map, const QString &key)
{
    bool ok = false;
    const double number = map.value(key).toDouble(&ok);
    // A missing key yields an invalid variant, for which ok is false, so it reads as 0 just like
    // NaN.
    return ok && std::isfinite(number) ? number : 0.0;
}

QMarginsF mediaQueryMargins(const QVariant &value)
{
    // A value that is not a map converts to an empty one, giving four zero margins.
    const QVariantMap map = value.toMap();
    return QMarginsF(mediaQueryNumber(map, QStringLiteral("left")), mediaQueryNumber(map, QStringLiteral("top")),
                     mediaQueryNumber(map, QStringLiteral("right")), mediaQueryNumber(map, QStringLiteral("bottom")));
}

} // namespace

AppShellMediaQuery AppShellMediaQuery::fromVariantMap(const QVariantMap &map)
{
    AppShellMediaQuery query;
    query.size = QSizeF(mediaQueryNumber(map, QStringLiteral("width")), mediaQueryNumber(map, QStringLiteral("height")));
    query.padding = mediaQueryMargins(map.value(QStringLiteral("padding")));
    query.viewPadding = mediaQueryMargins(map.value(QStringLiteral("viewPadding")));
    if (map.value(QStringLiteral("rightToLeft")).toBool())
        query.textDirection = Qt::RightToLeft;
    const QVariantList features = map.value(QStringLiteral("displayFeatures")).toList();
    for (const QVariant &entry : features) {
        // One bad entry does not discard the rest. Order is kept, which matters because
        // verticalHinge picks the last match.
        if (const std::optional<AppShellDisplayFeature> feature = AppShellDisplayFeature::fromVariantMap(entry.toMap()))
            query.displayFeatures.append(*feature);
    }
    return query;
}

} // namespace quorvalin
