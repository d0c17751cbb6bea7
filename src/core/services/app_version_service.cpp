#include "core/services/app_version_service.h"

#include "core/app/app_version.h"

namespace quorvalin {

QString AppVersionService::withoutBuildNumber(const QString &version)
{
    return version.section(QLatin1Char('+'), 0, 0).trimmed();
}

QString AppVersionService::getVersion()
{
    static const QString version = withoutBuildNumber(QString::fromLatin1(kAppVersion));
    return version;
}

} // namespace quorvalin
