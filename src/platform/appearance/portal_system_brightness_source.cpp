/*
 * Keeps a light or dark value in step with a desktop setting served over D-Bus. Once there is a
 * connected bus, follow() subscribes to changes and then sends one asynchronous read. The reply
 * and the signal both go through fromColorScheme() and setBrightness(), and m_heardChange decides
 * which wins when they cross.
 */
#include "platform/appearance/portal_system_brightness_source.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace quorvalin {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kColorSchemeKey = QStringLiteral("color-scheme");
const QString kReadOneMethod = QStringLiteral("ReadOne");
const QString kReadMethod = QStringLiteral("Read");
constexpr uint kPrefersDark = 1;

QVariant unwrapped(QVariant value)
{
    // Read answers a variant inside a variant; ReadOne and the signal one level.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

// The bus check comes before sessionBus(), which would itself try to connect. Without a bus, m_bus
// stays a named connection that was never opened, and the value stays light.
PortalSystemBrightnessSource::PortalSystemBrightnessSource(QObject *parent)
    : SystemBrightnessSource(parent), m_bus(QStringLiteral("no bus"))
{
    if (!hasSessionBus())
        return;
    m_bus = QDBusConnection::sessionBus();
    follow();
}

PortalSystemBrightnessSource::PortalSystemBrightnessSource(QDBusConnection bus, QObject *parent)
    : SystemBrightnessSource(parent), m_bus(std::move(bus))
{
    follow();
}

void PortalSystemBrightnessSource::follow()
{
    if (!m_bus.isConnected())
        return;
    // The slot's signature is matched by type names: the variant type must be known by its name
    // before the first value arrives, or the connection is refused.
    qRegisterMetaType<QDBusVariant>();
    // Subscribed before the read below, so that a change between the two is not missed. A refused
    // subscription is only logged, and the current value is still read.
    if (!m_bus.connect(kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"), this,
                       SLOT(onSettingChanged(QString, QString, QDBusVariant))))
        qDebug().noquote() << "Desktop colour scheme changes cannot be followed:" << m_bus.lastError().message();
    read(kReadOneMethod);
}

bool PortalSystemBrightnessSource::hasSessionBus()
{
    // Without an address libdbus may try to launch a bus, which waits; the user session's socket
    // is where it would look first.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Only the existence of the socket is checked here; whether the connection works shows later
    // in isConnected().
    return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("bus")));
}

PlatformBrightness PortalSystemBrightnessSource::fromColorScheme(const QVariant &value)
{
    const QVariant plain = unwrapped(value);
    bool ok = false;
    // An invalid variant or a text that is no number clears ok and so counts as light.
    const uint scheme = plain.toUInt(&ok);
    return ok && scheme == kPrefersDark ? PlatformBrightness::Dark : PlatformBrightness::Light;
}

void PortalSystemBrightnessSource::read(const QString &method)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kSettingsInterface, method);
    call << kAppearanceNamespace << kColorSchemeKey;
    // The watcher is a child of this object, so destroying the source drops a pending reply
    // instead of calling into it.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, method](QDBusPendingCallWatcher *finished) { onReadFinished(finished, method); });
}

void PortalSystemBrightnessSource::onReadFinished(QDBusPendingCallWatcher *watcher, const QString &method)
{
    // Deferred, because this runs inside the watcher's own finished signal.
    watcher->deleteLater();
    const QDBusPendingReply<QVariant> reply = *watcher;
    if (reply.isError()) {
        // Portals before version 2 know only Read.
        if (method == kReadOneMethod && reply.error().type() == QDBusError::UnknownMethod) {
            // There is at most one retry: a failed Read no longer matches kReadOneMethod and falls
            // through to the log.
            read(kReadMethod);
            return;
        }
        qDebug().noquote() << "No desktop colour scheme from the settings portal:" << reply.error().name();
        return;
    }
    // A change heard meanwhile is newer than this answer.
    if (!m_heardChange)
        setBrightness(fromColorScheme(reply.value()));
}

void PortalSystemBrightnessSource::onSettingChanged(const QString &settingNamespace, const QString &key,
                                                   const QDBusVariant &value)
{
    if (settingNamespace != kAppearanceNamespace || key != kColorSchemeKey)
        return;
    // Set even when the brightness turns out the same, since a reply still under way may be older
    // than this signal.
    m_heardChange = true;
    setBrightness(fromColorScheme(value.variant()));
}

void PortalSystemBrightnessSource::setBrightness(PlatformBrightness brightness)
{
    // Repeated values are dropped, so listeners hear only real changes. The field is stored before
    // the signal goes out, so a slot that calls brightness() reads the new value.
    if (brightness == m_brightness)
        return;
    m_brightness = brightness;
    Q_EMIT brightnessChanged();
}

} // namespace quorvalin
