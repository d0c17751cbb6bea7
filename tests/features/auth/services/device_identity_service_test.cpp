/*
 * Checks that an installation keeps one random device ID in its preferences, and that the session
 * context combines this ID with a machine name, the OS name and the app version. Temporary folders
 * with small text files take the place of the system's DMI folder, so the machine name does not
 * depend on the computer running the tests.
 */
#include "features/auth/services/device_context_service.h"
#include "features/auth/services/device_identity_service.h"
#include "core/app/app_version.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"

#include "support/coroutines.h"

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {


void writeDmiField(const QTemporaryDir &folder, const char *name, const QByteArray &value)
{
    QFile file(folder.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(value);
}

} // namespace

TEST(DeviceIdentityServiceTest, KeepsOneVersion4IdAndReplacesAnEmptyStoredOne)
{
    // The first round has no stored value and the second an empty string; both must lead to a new
    // ID.
    for (const std::optional<QString> &stored : {std::optional<QString>(), std::optional<QString>(QString())}) {
        PreferenceStore preferences(std::make_shared<MemoryPreferenceBackend>());
        if (stored)
            preferences.setString(DeviceIdentityService::kPreferenceKey, *stored);
        DeviceIdentityService service(&preferences);
        const QString id = run(service.getDeviceId());
        const QUuid uuid(id);
        EXPECT_FALSE(uuid.isNull()) << id.toStdString();
        // QUuid::Random is version 4.
        EXPECT_EQ(uuid.version(), QUuid::Random);
        EXPECT_EQ(preferences.getString(DeviceIdentityService::kPreferenceKey), id);
        EXPECT_EQ(run(service.getDeviceId()), id);
        // Another process of the same installation finds it.
        DeviceIdentityService later(&preferences);
        EXPECT_EQ(run(later.getDeviceId()), id);
    }
}

TEST(DeviceContextServiceTest, NamesTheMachineByVendorAndModelElseByHostName)
{
    PreferenceStore preferences(std::make_shared<MemoryPreferenceBackend>());
    // A stored ID that is not empty is returned as it is, even though it is no UUID.
    preferences.setString(DeviceIdentityService::kPreferenceKey, QStringLiteral("device-1"));
    DeviceIdentityService identity(&preferences);

    QTemporaryDir dmi;
    // Both files end in a newline and the model starts with two spaces; each value is trimmed
    // before they are joined by a single space.
    writeDmiField(dmi, "sys_vendor", "LENOVO\n");
    writeDmiField(dmi, "product_name", "  ThinkPad X1 Carbon\n");
    DeviceContextService service(&identity, dmi.path());
    const SessionDeviceContext context = run(service.collect());
    EXPECT_EQ(context.deviceId, "device-1");
    EXPECT_EQ(context.deviceName, "LENOVO ThinkPad X1 Carbon");
    EXPECT_EQ(context.os, QSysInfo::prettyProductName());
    EXPECT_EQ(context.appVersion, QString::fromLatin1(kAppVersion));

    // With the vendor file missing, the name is the model alone, with no space in front.
    QTemporaryDir modelOnly;
    writeDmiField(modelOnly, "product_name", "Standard PC (Q35 + ICH9, 2009)\n");
    EXPECT_EQ(DeviceContextService::deviceNameFrom(modelOnly.path()), "Standard PC (Q35 + ICH9, 2009)");

    // An empty folder leaves only the host name.
    QTemporaryDir none;
    EXPECT_EQ(DeviceContextService::deviceNameFrom(none.path()), QSysInfo::machineHostName());
}
