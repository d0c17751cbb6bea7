#pragma once

#include "common/widgets/app_cubic_curve.h"

#include <array>

namespace quorvalin {

// The sideways offset of a failed form's shake: ±6 px over 420 ms in eight equal segments,
// out to a side with ease-out and back to rest with ease-in. Positive is to the right.
namespace AppShakeOffsets {

struct Segment {
    double from;
    double to;
    AppCubicCurve curve;
};

inline constexpr double kDurationMs = 420;
inline constexpr double kAmplitude = 6;
inline constexpr int kSegmentCount = 8;
inline constexpr double kSegmentMs = kDurationMs / kSegmentCount;

const std::array<Segment, kSegmentCount> &segments();
// The offset elapsedMs into the shake; 0 before it and from its end on.
double offsetAt(double elapsedMs);

} // namespace AppShakeOffsets

} // namespace quorvalin
