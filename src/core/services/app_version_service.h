#pragma once

#include <QCoroTask>
#include <QString>

namespace quorvalin {

// The installed application's package information.
struct AppPackageInfo {
    QString version;
    QString buildNumber;

    bool operator==(const AppPackageInfo &) const = default;
};

// The version of the installed application.
namespace AppVersionService {

// The program's version without any build number ("1.4.0+15" gives "1.4.0").
QString getVersion();
// The version text before any "+build" suffix, trimmed.
QString withoutBuildNumber(const QString &version);
// The version and build number the program was built with; read once and kept for the process.
QCoro::Task<AppPackageInfo> load();

} // namespace AppVersionService

} // namespace quorvalin
