#pragma once

#include <QString>

namespace quorvalin {

// The parts of a tank whose sheet thickness a user may choose instead of the rule's.
enum class ThicknessComponentKind { Roof, WallLayer, Base };

inline QString thicknessComponentKindTextForm(ThicknessComponentKind kind)
{
    switch (kind) {
    case ThicknessComponentKind::Roof:
        return QStringLiteral("ThicknessComponentKind.roof");
    case ThicknessComponentKind::WallLayer:
        return QStringLiteral("ThicknessComponentKind.wallLayer");
    case ThicknessComponentKind::Base:
        return QStringLiteral("ThicknessComponentKind.base");
    }
    return {};
}

} // namespace quorvalin
