/*
 * Passes on the installed version, and decides on the BETA mark by the first character alone, so
 * "10.0" and an empty text stay unmarked.
 */
#include "features/auth/pages/login/login_version_label_helper.h"

#include "core/services/app_version_service.h"

namespace quorvalin {

QString LoginVersionLabelHelper::format(const QString &version)
{
    if (version.startsWith(QLatin1Char('0')))
        return version + QStringLiteral(" BETA");
    return version;
}

QString LoginVersionLabelHelper::installedVersion()
{
    return AppVersionService::getVersion();
}

} // namespace quorvalin
