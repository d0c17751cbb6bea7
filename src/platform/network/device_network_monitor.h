#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace quorvalin {

// The device's network connections as the platform reports them: a list of connection kinds
// ("wifi", "ethernet", "mobile", "other", ...); a list holding "none" means no network. One
// monitor serves the whole process; tests put a fake in its place.
class DeviceNetworkMonitor : public QObject {
    Q_OBJECT

public:
    static inline const QString kNone = QStringLiteral("none");

    // The process-wide monitor: the platform's one unless a test installed another.
    static DeviceNetworkMonitor &instance();
    // Installs a monitor (tests); nullptr puts the platform's back on next use.
    static void setInstance(std::shared_ptr<DeviceNetworkMonitor> monitor);

    static bool hasNetwork(const QStringList &kinds) { return !kinds.contains(kNone); }

    // The kinds of the connections the device has now.
    virtual QStringList connectionKinds() const = 0;

Q_SIGNALS:
    // The platform reported a change; the list is the new state.
    void connectionKindsChanged(const QStringList &kinds);
};

} // namespace quorvalin
