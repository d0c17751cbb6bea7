#include "platform/appearance/portal_system_brightness_source.h"

#include <QDBusVariant>

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(PortalSystemBrightnessSourceTest, onlyAColourSchemeThatPrefersDarkIsDark)
{
    struct Case {
        const char *name;
        QVariant value;
        PlatformBrightness expected;
    };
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
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", "/nonexistent-runtime-dir");
    EXPECT_FALSE(PortalSystemBrightnessSource::hasSessionBus());
    {
        PortalSystemBrightnessSource source;
        EXPECT_EQ(source.brightness(), PlatformBrightness::Light);
    }
    if (!address.isEmpty())
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    if (runtime.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", runtime);
}
