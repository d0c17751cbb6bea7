#pragma once

#include <QObject>
#include <QString>

#include <QCoroTask>

namespace quorvalin {

// One desktop notice: the application's id for it (a later notice of the same id replaces it),
// its texts, and the tap text handed back when it is clicked.
struct DesktopNotice {
    quint32 id = 0;
    QString title;
    QString body;
    QString tapPayload;

    bool operator==(const DesktopNotice &other) const = default;
};

// The desktop's notification service. Failures are DesktopNotificationException: "missing-plugin"
// when no service runs, so that the caller may try again at its next call.
class DesktopNotificationBackend : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Readies the service (once it has succeeded, at no further cost).
    virtual QCoro::Task<void> initialize() = 0;
    // Shows the notice with one action, the click on the notice itself.
    virtual QCoro::Task<void> show(DesktopNotice notice) = 0;

Q_SIGNALS:
    // The user clicked a notice this backend showed in this run.
    void activated(const QString &tapPayload);
    // The notice of that id is gone from the desktop.
    void closed(quint32 id);
};

} // namespace quorvalin
