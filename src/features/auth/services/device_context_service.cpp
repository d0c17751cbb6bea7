/*
 * Gathers what a session document records about this machine. collect() waits for the installation
 * id first, then builds the device name from the firmware files and adds the system name and
 * application version. The name falls back to the host name only when neither firmware file gives
 * a text.
 */
#include "features/auth/services/device_context_service.h"

#include "core/app/app_version.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QSysInfo>

namespace quorvalin {

namespace {

// The files are a few bytes; a cap keeps an odd file from being read whole.
QString dmiField(const QString &folder, const char *name)
{
    QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // simplified() removes the newline at the end, and a file of blanks becomes empty, just like
    // one that cannot be opened.
    return QString::fromUtf8(file.read(256)).simplified();
}

} // namespace

DeviceContextService::DeviceContextService(DeviceIdentityService *identity, QString dmiFolder)
    : m_identity(identity), m_dmiFolder(std::move(dmiFolder))
{
}

QString DeviceContextService::deviceNameFrom(const QString &dmiFolder)
{
    QStringList parts;
    for (const char *name : {"sys_vendor", "product_name"}) {
        const QString value = dmiField(dmiFolder, name);
        // A single filled field is enough: vendor "Acme" with an empty product gives "Acme", with
        // no stray space.
        if (!value.isEmpty())
            parts.append(value);
    }
    if (parts.isEmpty())
        return QSysInfo::machineHostName().trimmed();
    return parts.join(QLatin1Char(' '));
}

QCoro::Task<SessionDeviceContext> DeviceContextService::collect()
{
    auto identifying = m_identity->getDeviceId();
    const QString deviceId = co_await identifying;
    co_return SessionDeviceContext{deviceId, deviceNameFrom(m_dmiFolder), QSysInfo::prettyProductName(),
                                   QString::fromLatin1(kAppVersion)};
}

} // namespace quorvalin
