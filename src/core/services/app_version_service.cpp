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

QCoro::Task<AppPackageInfo> AppVersionService::load()
{
    // The desktop program carries its package information in itself: nothing to wait for.
    static const AppPackageInfo info{getVersion(), QString::fromLatin1(kAppBuildNumber)};
    AppPackageInfo kept = info;
    co_return kept;
}

} // namespace quorvalin
