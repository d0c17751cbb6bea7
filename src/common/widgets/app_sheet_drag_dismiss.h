#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <deque>

namespace quorvalin {

// The drag that pulls a bottom sheet down and away. The sheet is drawn moved down by `offset`;
// a release far enough down, or fast enough downwards, dismisses it, any other release springs
// back. Velocity is measured on Clock, so tests drive it in virtual time.
//   AppSheetDragDismiss { id: drag }   // press(sceneY), move(sceneY), release() -> dismiss?
class AppSheetDragDismiss : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double offset READ offset NOTIFY offsetChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY draggingChanged)

public:
    static constexpr double kDismissOffset = 80;
    static constexpr double kDismissVelocity = 700;
    // Only the moves of the last 100 ms count for the velocity, and a finger that rested for
    // 40 ms before lifting has none.
    static constexpr double kVelocityWindowMs = 100;
    static constexpr double kRestMs = 40;

    using QObject::QObject;

    // Upward drags never lift the sheet above its resting place.
    static double offsetAfter(double offset, double delta);
    // velocity: downwards, logical pixels per second.
    static bool dismisses(double offset, double velocity);

    double offset() const { return m_offset; }
    bool dragging() const { return m_dragging; }

    Q_INVOKABLE void press(double y);
    Q_INVOKABLE void move(double y);
    // True when the sheet should go; otherwise the offset is back at 0.
    Q_INVOKABLE bool release();
    Q_INVOKABLE void cancel();
    // Downwards velocity of the current drag in pixels per second, as a release now would see it.
    double velocity() const;

Q_SIGNALS:
    void offsetChanged();
    void draggingChanged();

private:
    struct Sample {
        double ms;
        double y;
    };

    void setOffset(double offset);
    void setDragging(bool dragging);
    void record(double y);

    double m_offset = 0;
    bool m_dragging = false;
    double m_lastY = 0;
    std::deque<Sample> m_samples;
};

} // namespace quorvalin
