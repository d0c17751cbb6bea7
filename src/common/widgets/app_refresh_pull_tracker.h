#pragma once

#include "common/widgets/app_pull_to_refresh_gesture.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace quorvalin {

// The state of AppRefreshIndicator and the rules of its drawing: how far the list is pulled,
// whether the 80 px tick has been given in this pull, the gesture's last status, whether the
// caller's refresh runs. The indicator feeds it the list's scroll notifications and the
// gesture's reports; QML draws from the rules.
class AppRefreshPullTracker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double pullDistance READ pullDistance NOTIFY changed)
    Q_PROPERTY(quorvalin::AppPullToRefreshGesture::Status status READ status NOTIFY changed)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(bool thresholdSignalled READ thresholdSignalled NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(bool indicatorShown READ indicatorShown NOTIFY changed)
    Q_PROPERTY(double indicatorSize READ indicatorSize CONSTANT)
    Q_PROPERTY(double iconSize READ iconSize CONSTANT)
    Q_PROPERTY(int spinPeriodMs READ spinPeriodMs CONSTANT)

public:
    using Status = AppPullToRefreshGesture::Status;

    static constexpr double kFullProgressDistance = 80;
    static constexpr double kShowDistance = 12;
    // Smaller changes of the pull distance are not worth a new frame.
    static constexpr double kRebuildStep = 0.5;
    static constexpr double indicatorSize() { return 40; }
    static constexpr double iconSize() { return 22; }
    static constexpr int spinPeriodMs() { return 900; }

    explicit AppRefreshPullTracker(QObject *parent = nullptr);

    double pullDistance() const { return m_pullDistance; }
    Status status() const { return m_status; }
    bool refreshing() const { return m_refreshing; }
    bool thresholdSignalled() const { return m_thresholdSignalled; }
    double progress() const { return pullProgress(m_refreshing, m_status, m_pullDistance); }
    bool indicatorShown() const { return isIndicatorShown(m_refreshing, m_status, m_pullDistance); }

    // 1 while refreshing, armed or snapping; else the pull over 80, within 0 … 1.
    Q_INVOKABLE static double pullProgress(bool refreshing, quorvalin::AppPullToRefreshGesture::Status status,
                                           double pullDistance);
    Q_INVOKABLE static bool isIndicatorShown(bool refreshing, quorvalin::AppPullToRefreshGesture::Status status,
                                             double pullDistance);
    Q_INVOKABLE static double indicatorTop(double edgeOffset, double displacement, double progress);
    Q_INVOKABLE static double indicatorOpacity(bool refreshing, double progress);
    Q_INVOKABLE static double indicatorScale(bool refreshing, double progress);
    // The indicator's turn in degrees: 0.85 of a turn at full pull, the spin while refreshing
    // (spinValue 0 … 1 per 900 ms).
    Q_INVOKABLE static double indicatorRotation(bool refreshing, double progress, double spinValue);
    // How far a position lies beyond the list's top, counted only while a finger drags it.
    Q_INVOKABLE static double overscroll(double minScrollExtent, double position, bool byUserDrag);

    // A scroll update or overscroll of the list; ignored while refreshing.
    Q_INVOKABLE void scrollUpdated(double minScrollExtent, double position, bool byUserDrag);
    // The list stopped scrolling; ignored while refreshing.
    Q_INVOKABLE void scrollEnded();
    Q_INVOKABLE void applyStatus(quorvalin::AppPullToRefreshGesture::Status status);
    // The caller's refresh starts.
    Q_INVOKABLE void refreshStarted();
    // The caller's refresh has ended: a tick when it succeeded, then the clean-up; a failure
    // (failureText) is passed on to the error handler afterwards.
    Q_INVOKABLE void refreshFinished(bool succeeded, const QString &failureText = QString());
    // The indicator goes away: nothing of a refresh still running may change it any more.
    Q_INVOKABLE void dispose();
    bool disposed() const { return m_disposed; }

    // The tick at 80 px and at a finished refresh; AppHaptics' selection unless replaced.
    void setHaptic(std::function<void()> haptic) { m_haptic = std::move(haptic); }
    // Where failures of the caller's refresh go; the error handler unless replaced.
    void setFailureSink(std::function<void(const QString &)> sink) { m_failureSink = std::move(sink); }

Q_SIGNALS:
    void changed();

private:
    void setPullDistance(double distance);

    bool m_thresholdSignalled = false;
    bool m_refreshing = false;
    bool m_disposed = false;
    double m_pullDistance = 0;
    Status m_status = Status::None;
    std::function<void()> m_haptic;
    std::function<void(const QString &)> m_failureSink;
};

} // namespace quorvalin
