/*
 * Takes the sweep's value from the clock time since start() rather than by counting frames, so
 * late frames do not slow it down.
 */
#include "common/widgets/skeleton_shimmer_animation.h"

#include "common/widgets/skeleton_band.h"

#include <chrono>

namespace quorvalin {

SkeletonShimmerAnimation::SkeletonShimmerAnimation(QObject *parent) : QObject(parent) {}

void SkeletonShimmerAnimation::start()
{
    m_startMicros = Clock::instance().nowMicrosecondsSinceEpoch();
    m_frames = Clock::instance().repeating(std::chrono::milliseconds(kFrameMs), [this] { step(); });
    // Announces the jump back to 0 on a restart; a first start is already there.
    if (m_value != 0) {
        m_value = 0;
        Q_EMIT valueChanged();
    }
    Q_EMIT runningChanged();
}

void SkeletonShimmerAnimation::stop()
{
    if (!m_frames.isActive())
        return;
    m_frames.cancel();
    Q_EMIT runningChanged();
}

void SkeletonShimmerAnimation::step()
{
    constexpr qint64 periodMicros = qint64(SkeletonBand::kSweepPeriodMs) * 1000;
    const qint64 elapsed = Clock::instance().nowMicrosecondsSinceEpoch() - m_startMicros;
    // The remainder wraps the sweep: 2100 ms after the start gives 700 / 1400 = 0.5.
    const double value = double(elapsed % periodMicros) / double(periodMicros);
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT valueChanged();
}

} // namespace quorvalin
