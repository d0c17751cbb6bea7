#pragma once

#include <QString>

namespace quorvalin {

// The version of the installed application.
namespace AppVersionService {

// The program's version without any build number ("1.4.0+15" gives "1.4.0").
QString getVersion();
// The version text before any "+build" suffix, trimmed.
QString withoutBuildNumber(const QString &version);

} // namespace AppVersionService

} // namespace quorvalin
