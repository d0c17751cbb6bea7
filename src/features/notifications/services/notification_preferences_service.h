#pragma once

#include "core/firebase/firestore_path_resolver.h"
#include "features/notifications/models/notification_preferences.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace quorvalin {

// The user's users/{uid}/notification_preferences/global document. Holds no state: each call
// finds the document of the company resolved at that moment.
class NotificationPreferencesService {
public:
    using ScopeResolver = std::function<std::optional<FirestorePathResolver>()>;
    using AccessCheck = std::function<QCoro::Task<void>()>;
    using RecordHandler = std::function<void(const NotificationPreferences &)>;
    using ErrorHandler = std::function<void(std::exception_ptr)>;

    // A running watch of the document. Cancelling ends delivery once it completes.
    struct Subscription {
        std::function<QCoro::Task<void>()> cancel;
    };
    // The document's live records: each snapshot read through fromFirestore (a missing
    // document is the all-true record); a listener failure or an unreadable record goes to the
    // error handler.
    using Stream = std::function<Subscription(RecordHandler, ErrorHandler)>;

    // The active tenant (FirestoreScope::tryActive) and the connectivity guard.
    NotificationPreferencesService();
    NotificationPreferencesService(ScopeResolver scope, AccessCheck requireAccess);

    // The all-true record while no company is resolved. The guard's failure, cloud errors and
    // TypeError of a non-boolean flag reach the caller.
    QCoro::Task<NotificationPreferences> load(QString userId) const;
    // Nothing while no company is resolved.
    QCoro::Task<std::optional<Stream>> watch(QString userId) const;
    // Merges the four flags and "updatedAt"; fails with StateError while no company is
    // resolved, and when the cloud is off or the write fails.
    QCoro::Task<void> save(QString userId, NotificationPreferences preferences) const;

private:
    ScopeResolver m_scope;
    AccessCheck m_requireAccess;
};

} // namespace quorvalin
