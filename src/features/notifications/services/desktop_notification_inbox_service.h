#pragma once

#include "core/firebase/firestore_path_resolver.h"
#include "features/notifications/models/desktop_inbox_notification.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_document_snapshot.h"
#include "platform/cloud/cloud_listener_registration.h"
#include "platform/cloud/cloud_timestamp.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace quorvalin {

// Reads the signed-in member's notification inbox.
namespace DesktopNotificationInboxService {

// Passes the connectivity guard, then listens to the member's entries created after the start
// time (no order, no limit). The stream's errors are dropped: the inbox is best effort.
QCoro::Task<CloudListenerRegistration> watchNewEntries(CloudTimestamp start, QString userId,
                                                       CloudDatabase::QueryListener onSnapshot);
// The same in the given tenant, without the guard.
CloudListenerRegistration watchNewEntriesIn(const FirestorePathResolver &scope, CloudTimestamp start, const QString &userId,
                                            CloudDatabase::QueryListener onSnapshot);
// The entry as a notification; nothing for a missing document or one whose payload does not parse.
std::optional<DesktopInboxNotification> parseDocument(const CloudDocumentSnapshot &document);

} // namespace DesktopNotificationInboxService

} // namespace quorvalin
