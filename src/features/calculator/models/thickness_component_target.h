#pragma once

#include "features/calculator/models/thickness_component_kind.h"

#include <QHashFunctions>

#include <optional>

namespace quorvalin {

// One component whose thickness can be overridden: the roof, the base, or one wall layer
// counted from 0 at the bottom. The layer index means something only for a wall layer.
class ThicknessComponentTarget {
public:
    explicit ThicknessComponentTarget(ThicknessComponentKind kind, std::optional<int> layerIndex = std::nullopt)
        : m_kind(kind), m_layerIndex(layerIndex)
    {
    }

    static ThicknessComponentTarget roof() { return ThicknessComponentTarget(ThicknessComponentKind::Roof); }
    static ThicknessComponentTarget base() { return ThicknessComponentTarget(ThicknessComponentKind::Base); }
    static ThicknessComponentTarget wallLayer(int layerIndex)
    {
        return ThicknessComponentTarget(ThicknessComponentKind::WallLayer, layerIndex);
    }

    ThicknessComponentKind kind() const { return m_kind; }
    const std::optional<int> &layerIndex() const { return m_layerIndex; }

    bool operator==(const ThicknessComponentTarget &other) const = default;

private:
    ThicknessComponentKind m_kind;
    std::optional<int> m_layerIndex;
};

inline size_t qHash(const ThicknessComponentTarget &target, size_t seed = 0) noexcept
{
    return qHashMulti(seed, int(target.kind()), target.layerIndex().has_value(), target.layerIndex().value_or(0));
}

} // namespace quorvalin
