#pragma once

#include <optional>

namespace quorvalin {

// The widths and insets of the configurator's two-column row, in logical points.
struct TankConfiguratorColumnSplit {
    // Fixed width of the controls column; none: the two columns share the width equally.
    std::optional<double> controlsWidth;
    double columnGap = 0;
    double controlsStartInset = 0;
    double controlsEndInset = 0;
    double previewStartInset = 0;
    double previewEndInset = 0;

    bool operator==(const TankConfiguratorColumnSplit &) const = default;
};

} // namespace quorvalin
