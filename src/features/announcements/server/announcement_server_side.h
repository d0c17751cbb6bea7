#pragma once

#include <QString>

namespace quorvalin {

class CloudServerModule;

// The server side of announcements in one registration: the delivery trigger of new
// announcements and the access rules of the announcements and their read marks.
namespace AnnouncementServerSide {

void registerIn(CloudServerModule &module, const QString &rootUserEmail);

} // namespace AnnouncementServerSide

} // namespace quorvalin
