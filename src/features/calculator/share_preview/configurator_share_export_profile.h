#pragma once

#include <chrono>

namespace quorvalin {

// The fixed geometry and encoding of the configurator share picture: the card stack is rendered
// at ratio 3 (360 logical px give 1080), then framed on a tall portrait canvas.
struct ConfiguratorShareExportProfile {
    double pixelRatio = 3.0;
    int canvasWidth = 1976;
    int canvasHeight = 3513;
    int contentWidth = 1080;
    int jpegQuality = 92;
    std::chrono::milliseconds settleDelay{120};

    static constexpr ConfiguratorShareExportProfile standard() { return {}; }
};

} // namespace quorvalin
