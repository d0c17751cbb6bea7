#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvalin {

namespace AnnouncementSendStatusEnum {
Q_NAMESPACE
QML_NAMED_ELEMENT(AnnouncementSendStatus)
// Where a delivery stands, stored by its name ("pending", "sent", "partial", "failed"). The
// application writes Pending; the server side writes one of the three final values once.
enum class AnnouncementSendStatus { Pending, Sent, Partial, Failed };
Q_ENUM_NS(AnnouncementSendStatus)
} // namespace AnnouncementSendStatusEnum

using AnnouncementSendStatusEnum::AnnouncementSendStatus;

namespace AnnouncementSendStatusNames {
QString name(AnnouncementSendStatus status);
// Nothing for a text that names no status.
std::optional<AnnouncementSendStatus> fromName(const QString &name);
// Sent, partial and failed: the server side is done with the announcement.
bool isFinal(AnnouncementSendStatus status);
} // namespace AnnouncementSendStatusNames

} // namespace quorvalin
