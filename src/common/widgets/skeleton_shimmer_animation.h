#pragma once

#include "platform/clock/clock.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// One skeleton sweep: a value that runs from 0 to 1 every 1400 ms and starts again, on the
// process clock, stepped about once a frame. Every block that shows the same animation shows
// the band at the same relative place.
class SkeletonShimmerAnimation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by SkeletonShimmerScope and GradientSkeletonBlock")
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    static constexpr int kFrameMs = 16;

    explicit SkeletonShimmerAnimation(QObject *parent = nullptr);

    double value() const { return m_value; }
    bool running() const { return m_frames.isActive(); }

    // From 0, repeating until stopped.
    void start();
    // Keeps the value where it is.
    void stop();

Q_SIGNALS:
    void valueChanged();
    void runningChanged();

private:
    void step();

    double m_value = 0;
    qint64 m_startMicros = 0;
    TimerHandle m_frames;
};

} // namespace quorvalin
