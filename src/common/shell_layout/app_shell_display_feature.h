#pragma once

#include <QRectF>
#include <QVariantMap>

#include <optional>

namespace quorvalin {

// A hinge, fold or cut-out of the window, in logical pixels from the window's top left.
struct AppShellDisplayFeature {
    enum class Type { Hinge, Fold, Cutout };
    enum class Posture { Unknown, Flat, HalfOpened };

    QRectF bounds;
    Type type = Type::Hinge;
    Posture posture = Posture::Unknown;

    bool isHingeOrFold() const { return type == Type::Hinge || type == Type::Fold; }

    // From QML: {x, y, width, height, type: "hinge"|"fold"|"cutout", posture: "unknown"|"flat"|
    // "halfOpened"}. An unknown type or non-finite bounds give none; an unknown posture is unknown.
    static std::optional<AppShellDisplayFeature> fromVariantMap(const QVariantMap &map);
};

} // namespace quorvalin
