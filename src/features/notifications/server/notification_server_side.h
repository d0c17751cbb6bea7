#pragma once

#include <QString>

namespace quorvalin {

class CloudServerModule;

// The server side of notifications in one registration: the triggers that turn changes of
// orders, order revisions and discount requests into inbox entries (NotificationRecordEvents,
// NotificationInboxDelivery), and the access rules of the inbox, the preferences and the push
// tokens.
namespace NotificationServerSide {

void registerIn(CloudServerModule &module, const QString &rootUserEmail);

} // namespace NotificationServerSide

} // namespace quorvalin
