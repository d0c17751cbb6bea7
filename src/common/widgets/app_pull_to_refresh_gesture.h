#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The desktop's pull-to-refresh gesture, built on a Flickable's overshoot at its top while the
// user drags: armed from 80 px, a release while armed starts a refresh. Overshoot that no finger
// causes (a fling running past the top) never arms it. It only reports: the indicator follows
// its status and runs the refresh.
class AppPullToRefreshGesture : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Status status READ status NOTIFY statusReported)

public:
    enum class Status { None, Drag, Armed, Snap, Refresh, Done, Canceled };
    Q_ENUM(Status)

    static constexpr double kArmDistance = 80;

    explicit AppPullToRefreshGesture(QObject *parent = nullptr);

    Status status() const { return m_status; }

    // The list moved: overshoot is how far it is pulled beyond its top (0 when it is not),
    // byUserDrag whether a finger moves it.
    Q_INVOKABLE void moved(double overshoot, bool byUserDrag);
    // The finger left the list.
    Q_INVOKABLE void released();
    // The refresh that this gesture asked for has ended (also when it failed).
    Q_INVOKABLE void refreshEnded();

Q_SIGNALS:
    void statusReported(quorvalin::AppPullToRefreshGesture::Status status);
    void refreshRequested();

private:
    void report(Status status);

    Status m_status = Status::None;
};

} // namespace quorvalin
