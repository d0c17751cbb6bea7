#pragma once

#include "common/constants/edge_insets.h"
#include "common/haptics/app_haptics.h"
#include "common/widgets/app_spring_animator.h"
#include "platform/clock/clock.h"

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// What AppSlidingSegmentedControl.qml remembers and decides: the thumb (an offset in px inside
// the track, on a spring), the selected and the highlighted segment, and the drag. QML draws;
// the owner's value comes in through `value` and a choice goes out through changeRequested.
class AppSlidingSegmentedControlState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The segments' values, left to right.
    Q_PROPERTY(QVariantList keys READ keys WRITE setKeys NOTIFY keysChanged)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    // The inner width of the track; 0 before the first layout (negative counts as 0), infinite
    // when the parent gives no bound.
    Q_PROPERTY(double trackWidth READ trackWidth WRITE setTrackWidth NOTIFY trackWidthChanged)
    Q_PROPERTY(bool animationsDisabled READ animationsDisabled WRITE setAnimationsDisabled NOTIFY
                   animationsDisabledChanged)
    Q_PROPERTY(double thumbWidth READ thumbWidth NOTIFY trackWidthChanged)
    Q_PROPERTY(double thumbOffset READ thumbOffset NOTIFY thumbOffsetChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(int highlightedIndex READ highlightedIndex NOTIFY highlightedIndexChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY draggingChanged)

public:
    static constexpr AppSpringSimulation::Description kThumbSpring{1, 520, 32};
    // How far a release throws the thumb: the offset moves on by this many seconds of the
    // release velocity before the nearest segment is taken.
    static constexpr double kReleaseProjectionSeconds = 0.08;

    // The thumb's width: an equal share of a finite, positive track; else 0 (no thumb).
    static double thumbWidthFor(double trackWidth, int segmentCount);
    // An offset kept between the first and the last segment's place.
    static double clampOffset(double offset, double thumbWidth, int segmentCount);
    // The segment under an offset: rounded to the nearest (halves up), within the segments.
    static int nearestSegment(double offset, double thumbWidth, int segmentCount);
    // The segment a release chooses: the offset thrown on by the velocity (px/s), then nearest.
    static int releaseSegment(double offset, double velocity, double thumbWidth, int segmentCount);

    // The default insets of the track's content and of each label, by density.
    Q_INVOKABLE static quorvalin::EdgeInsets defaultTrackPadding(bool compact);
    Q_INVOKABLE static quorvalin::EdgeInsets defaultSegmentPadding(bool compact);

    explicit AppSlidingSegmentedControlState(QObject *parent = nullptr);
    // Haptics other than the process-wide ones (tests observe the ticks).
    void setHaptics(AppHaptics *haptics) { m_haptics = haptics; }

    QVariantList keys() const { return m_keys; }
    void setKeys(const QVariantList &keys);
    QVariant value() const { return m_value; }
    void setValue(const QVariant &value);
    double trackWidth() const { return m_trackWidth; }
    void setTrackWidth(double width);
    bool animationsDisabled() const { return m_thumb.animationsDisabled(); }
    void setAnimationsDisabled(bool disabled);

    double thumbWidth() const { return thumbWidthFor(m_trackWidth, int(m_keys.size())); }
    double thumbOffset() const { return m_thumb.value(); }
    int selectedIndex() const { return m_selectedIndex; }
    int highlightedIndex() const { return m_highlightedIndex; }
    bool dragging() const { return m_dragging; }

    Q_INVOKABLE void tap(int index);
    Q_INVOKABLE void dragStart();
    Q_INVOKABLE void dragUpdate(double dx);
    Q_INVOKABLE void dragEnd(double velocity);

Q_SIGNALS:
    // The user chose another segment's value; the owner sets `value` to accept it.
    void changeRequested(const QVariant &value);
    void keysChanged();
    void valueChanged();
    void trackWidthChanged();
    void animationsDisabledChanged();
    void thumbOffsetChanged();
    void selectedIndexChanged();
    void highlightedIndexChanged();
    void draggingChanged();

private:
    void syncFromOwner(bool animate);
    void selectIndex(int index, bool animate);
    void highlight(int index);
    void placeThumbOnSelection();

    AppHaptics *m_haptics;
    QVariantList m_keys;
    QVariant m_value;
    double m_trackWidth = 0;
    int m_selectedIndex = 0;
    int m_highlightedIndex = 0;
    bool m_dragging = false;
    AppSpringAnimator m_thumb;
    // The thumb's move to a resized track, after the frame.
    TimerHandle m_resizePlacement;
};

} // namespace quorvalin
