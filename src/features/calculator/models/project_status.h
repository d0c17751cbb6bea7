#pragma once

#include <QString>

namespace quorvalin {

// The project kind a tank is priced for: a normal project or an official one (`resmi`), which
// has its own roof and wall thicknesses.
enum class ProjectStatus { Normal, Resmi };

inline QString projectStatusTextForm(ProjectStatus status)
{
    return status == ProjectStatus::Resmi ? QStringLiteral("ProjectStatus.resmi") : QStringLiteral("ProjectStatus.normal");
}

} // namespace quorvalin
