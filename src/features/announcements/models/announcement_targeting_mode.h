#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvalin {

namespace AnnouncementTargetingModeEnum {
Q_NAMESPACE
QML_NAMED_ELEMENT(AnnouncementTargetingMode)
// Who an announcement goes to, stored by its name ("all", "users", "permissions").
enum class AnnouncementTargetingMode { All, Users, Permissions };
Q_ENUM_NS(AnnouncementTargetingMode)
} // namespace AnnouncementTargetingModeEnum

using AnnouncementTargetingModeEnum::AnnouncementTargetingMode;

namespace AnnouncementTargetingModeNames {
QString name(AnnouncementTargetingMode mode);
// Nothing for a text that names no mode.
std::optional<AnnouncementTargetingMode> fromName(const QString &name);
} // namespace AnnouncementTargetingModeNames

} // namespace quorvalin
