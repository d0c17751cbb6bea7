#pragma once

#include <QString>

namespace quorvalin {

// The project kind a tank is priced for: a normal project or an official one (`resmi`), which
// has its own roof and wall thicknesses. The values keep their stored indexes.
enum class ProjectStatus { Normal = 0, Resmi = 1 };

// A tank of an official project is priced as `resmi`, every other tank as `normal`.
inline ProjectStatus projectStatusForOfficial(bool isOfficial)
{
    return isOfficial ? ProjectStatus::Resmi : ProjectStatus::Normal;
}

inline QString projectStatusTextForm(ProjectStatus status)
{
    return status == ProjectStatus::Resmi ? QStringLiteral("ProjectStatus.resmi") : QStringLiteral("ProjectStatus.normal");
}

} // namespace quorvalin
