#pragma once

#include "platform/appearance/system_brightness_source.h"

#include <QDBusConnection>
#include <QVariant>

class QDBusPendingCallWatcher;
class QDBusVariant;

namespace quorvalin {

// The desktop's colour-scheme preference from the freedesktop settings portal
// ("org.freedesktop.appearance", "color-scheme"), read asynchronously and followed through the
// portal's SettingChanged signal. Without a session bus or a portal the answer stays light.
class PortalSystemBrightnessSource final : public SystemBrightnessSource {
    Q_OBJECT

public:
    // On the user's session bus, when there is one.
    explicit PortalSystemBrightnessSource(QObject *parent = nullptr);
    // On the given bus (tests run a bus of their own).
    explicit PortalSystemBrightnessSource(QDBusConnection bus, QObject *parent = nullptr);

    PlatformBrightness brightness() const override { return m_brightness; }

    // A "color-scheme" value as the portal sends it (possibly wrapped in D-Bus variants): 1 means
    // the user prefers dark; 0 (no preference), 2 (prefers light) and anything else are light.
    static PlatformBrightness fromColorScheme(const QVariant &value);
    // Whether a session bus can be reached without starting one.
    static bool hasSessionBus();

private Q_SLOTS:
    void onSettingChanged(const QString &settingNamespace, const QString &key, const QDBusVariant &value);

private:
    void follow();
    void read(const QString &method);
    void onReadFinished(QDBusPendingCallWatcher *watcher, const QString &method);
    void setBrightness(PlatformBrightness brightness);

    QDBusConnection m_bus;
    PlatformBrightness m_brightness = PlatformBrightness::Light;
    bool m_heardChange = false;
};

} // namespace quorvalin
