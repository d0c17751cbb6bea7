/*
 * Checks how the desktop's colour scheme becomes a light or dark brightness, in three stages: the
 * bare conversion of values, a source without a session bus, and a source talking to a fake portal
 * on a private bus. In the last stage the portal and the source have separate connections, so
 * replies and change signals really travel over D-Bus and arrive only while the event loop turns.
 * That is why the test polls for the brightness instead of reading it directly after a change.
 */
#include "platform/appearance/portal_system_brightness_source.h"
#include "support/private_session_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorvalin;
using quorvalin::test::PrivateSessionBus;

namespace {

const QString kFakePortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kFakeSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

// The settings portal as the desktop runs it: answers "color-scheme" with ReadOne (version 2)
// or only with the older Read, whose answer is a variant inside a variant.
class FakeSettingsPortal final : public QDBusVirtualObject {
public:
    uint colorScheme = 1;
    // When false, ReadOne gets the UnknownMethod error, so the source can learn the value only by
    // calling Read.
    bool knowsReadOne = true;

    QString introspect(const QString &) const override { return QString(); }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        // Returning false tells Qt that the message was not handled here, so it is left to Qt's
        // own treatment.
        if (message.interface() != kFakeSettingsInterface)
            return false;
        // The value is already one D-Bus variant. ReadOne sends it as it is, while Read wraps it
        // once more, so scheme 1 arrives as variant(1) or as variant(variant(1)).
        const QVariant value = QVariant::fromValue(QDBusVariant(colorScheme));
        QDBusMessage reply;
        if (message.member() == QLatin1String("ReadOne") && knowsReadOne)
            reply = message.createReply(value);
        else if (message.member() == QLatin1String("Read"))
            reply = message.createReply(QVariant::fromValue(QDBusVariant(value)));
        else
            reply = message.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("no such method"));
        connection.send(reply);
        return true;
    }
};

// Emits the change from the portal's own connection, with the value wrapped in one variant. The
// namespace and key are parameters so that a test can also send settings the source must ignore.
void sendSettingChanged(const QDBusConnection &portal, const QString &settingNamespace, const QString &key, uint value)
{
    QDBusMessage signal = QDBusMessage::createSignal(kFakePortalPath, kFakeSettingsInterface, QStringLiteral("SettingChanged"));
    signal << settingNamespace << key << QVariant::fromValue(QDBusVariant(value));
    portal.send(signal);
}

} // namespace

TEST(PortalSystemBrightnessSourceTest, onlyAColourSchemeThatPrefersDarkIsDark)
{
    struct Case {
        const char *name;
        QVariant value;
        PlatformBrightness expected;
    };
    // Only the number 1 gives dark, whether signed or unsigned, bare or wrapped once or twice.
    // Other numbers, an invalid value and a list fall back to light; the list holds the text "1",
    // so its content must not be picked out.
    const Case cases[] = {
        {"prefers dark", QVariant(uint(1)), PlatformBrightness::Dark},
        {"no preference", QVariant(uint(0)), PlatformBrightness::Light},
        {"prefers light", QVariant(uint(2)), PlatformBrightness::Light},
        {"unknown value", QVariant(uint(7)), PlatformBrightness::Light},
        {"as ReadOne answers", QVariant::fromValue(QDBusVariant(uint(1))), PlatformBrightness::Dark},
        {"as Read answers", QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(uint(1))))), PlatformBrightness::Dark},
        {"signed", QVariant(int(1)), PlatformBrightness::Dark},
        {"nothing", QVariant(), PlatformBrightness::Light},
        {"a list", QVariant(QStringList{"1"}), PlatformBrightness::Light},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PortalSystemBrightnessSource::fromColorScheme(c.value), c.expected) << c.name;
}

TEST(PortalSystemBrightnessSourceTest, withoutASessionBusTheDesktopIsLightAndNothingWaits)
{
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // Both variables have to change: without an address, a session bus can still be found through
    // a socket in the runtime folder.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", "/nonexistent-runtime-dir");
    EXPECT_FALSE(PortalSystemBrightnessSource::hasSessionBus());
    {
        // The inner scope destroys the source before the environment is put back, so it lives
        // entirely without a bus.
        PortalSystemBrightnessSource source;
        EXPECT_EQ(source.brightness(), PlatformBrightness::Light);
    }
    // Later tests in this process share the environment. An empty saved value is treated as unset;
    // the address was already removed above and then needs nothing more.
    if (!address.isEmpty())
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    if (runtime.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", runtime);
}

TEST(PortalSystemBrightnessSourceTest, readsThePortalWithoutWaitingAndFollowsItsChanges)
{
    // A private bus keeps the test away from the real desktop portal and its settings.
    PrivateSessionBus bus;
    if (!bus.start())
        GTEST_SKIP() << "no dbus-daemon on this machine";
    for (const bool knowsReadOne : {true, false}) {
        SCOPED_TRACE(knowsReadOne ? "ReadOne" : "Read only");
        // Qt keeps connections by name, so each round uses its own, such as "portal-2" and
        // "client-2" in the first.
        const QString suffix = knowsReadOne ? QStringLiteral("-2") : QStringLiteral("-1");
        QDBusConnection portalBus = bus.connect(QStringLiteral("portal") + suffix);
        FakeSettingsPortal portal;
        portal.knowsReadOne = knowsReadOne;
        // The object is registered before the service name is claimed, so whoever sees the name
        // finds an object that answers.
        ASSERT_TRUE(portalBus.registerVirtualObject(kFakePortalPath, &portal));
        ASSERT_TRUE(portalBus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));

        PortalSystemBrightnessSource source(bus.connect(QStringLiteral("client") + suffix));
        // The portal's scheme is 1, but no event loop has turned since construction, so the source
        // can give only its light default. Dark follows once the reply is handled.
        EXPECT_EQ(source.brightness(), PlatformBrightness::Light) << "answers at once";
        ASSERT_TRUE(QTest::qWaitFor([&] { return source.brightness() == PlatformBrightness::Dark; }, 10000));

        QSignalSpy changes(&source, &SystemBrightnessSource::brightnessChanged);
        // Of these four signals only the last may change the brightness. The first has another key
        // and the second another namespace, both with a 0 that would mean light if taken; the
        // third repeats the current 1.
        sendSettingChanged(portalBus, QStringLiteral("org.freedesktop.appearance"), QStringLiteral("accent-color"), 0);
        sendSettingChanged(portalBus, QStringLiteral("org.example"), QStringLiteral("color-scheme"), 0);
        sendSettingChanged(portalBus, QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 1);
        sendSettingChanged(portalBus, QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), 2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return source.brightness() == PlatformBrightness::Light; }, 10000));
        EXPECT_EQ(changes.count(), 1) << "other settings change nothing";

        // Gives the name and path back so that the next round can claim them with a new portal
        // object.
        portalBus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        portalBus.unregisterObject(kFakePortalPath);
    }
}
