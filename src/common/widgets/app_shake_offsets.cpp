/*
 * Turns the time since a shake began into a sideways offset: it picks the segment covering that
 * moment and eases between the segment's two ends.
 */
#include "common/widgets/app_shake_offsets.h"

#include <algorithm>

namespace quorvalin::AppShakeOffsets {

const std::array<Segment, kSegmentCount> &segments()
{
    static constexpr AppCubicCurve out = AppCubicCurve::easeOut();
    static constexpr AppCubicCurve in = AppCubicCurve::easeIn();
    static const std::array<Segment, kSegmentCount> table{{
        {0, kAmplitude, out},
        {kAmplitude, 0, in},
        {0, -kAmplitude, out},
        {-kAmplitude, 0, in},
        {0, kAmplitude, out},
        {kAmplitude, 0, in},
        {0, -kAmplitude, out},
        {-kAmplitude, 0, in},
    }};
    return table;
}

double offsetAt(double elapsedMs)
{
    if (elapsedMs <= 0 || elapsedMs >= kDurationMs)
        return 0;
    // A segment lasts 52.5 ms, so 78.75 ms gives index 1 and local 0.5, partway back from 6 to 0.
    const int index = std::min(int(elapsedMs / kSegmentMs), kSegmentCount - 1);
    const Segment &segment = segments()[std::size_t(index)];
    const double local = (elapsedMs - index * kSegmentMs) / kSegmentMs;
    return segment.from + (segment.to - segment.from) * segment.curve.transform(local);
}

} // namespace quorvalin::AppShakeOffsets
