/*
 * Reads one display feature from a QML map and rejects the entry when its type or bounds are
 * unusable. Type is read first, then posture, then bounds, and only a feature that passed both
 * checks is returned.
 */
#include "common/shell_layout/app_shell_display_feature.h"

#include <QVariant>

#include <cmath>

namespace quorvalin {

std::optional<AppShellDisplayFeature> AppShellDisplayFeature::fromVariantMap(const QVariantMap &map)
{
    const QString typeText = map.value(QStringLiteral("type")).toString();
    AppShellDisplayFeature feature;
    if (typeText == QLatin1String("hinge"))
        feature.type = Type::Hinge;
    else if (typeText == QLatin1String("fold"))
        feature.type = Type::Fold;
    else if (typeText == QLatin1String("cutout"))
        feature.type = Type::Cutout;
    else
        return std::nullopt;
    // Other text, or a missing key, matches neither branch and leaves the struct's default
    // Unknown.
    const QString postureText = map.value(QStringLiteral("posture")).toString();
    if (postureText == QLatin1String("flat"))
        feature.posture = Posture::Flat;
    else if (postureText == QLatin1String("halfOpened"))
        feature.posture = Posture::HalfOpened;
    bool okX = false, okY = false, okW = false, okH = false;
    const double x = map.value(QStringLiteral("x")).toDouble(&okX);
    const double y = map.value(QStringLiteral("y")).toDouble(&okY);
    const double width = map.value(QStringLiteral("width")).toDouble(&okW);
    const double height = map.value(QStringLiteral("height")).toDouble(&okH);
    // Zero extents pass because a fold can be a line: width 0 and height 800 is accepted, width -1
    // is not.
    if (!okX || !okY || !okW || !okH || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) ||
        !std::isfinite(height) || width < 0 || height < 0)
        return std::nullopt;
    feature.bounds = QRectF(x, y, width, height);
    return feature;
}

} // namespace quorvalin
