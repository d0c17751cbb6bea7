#pragma once

#include "platform/cloud/cloud_listener_registration.h"

#include <QSet>
#include <QString>

#include <exception>
#include <functional>

namespace quorvalin {

// A user's read marks of announcements: one document per announcement read, keyed by its id.
// Holds no state.
class AnnouncementReadService {
public:
    using IdsWatcher = std::function<void(const QSet<QString> &)>;
    using ErrorHandler = std::function<void(std::exception_ptr)>;

    // Writes the mark without waiting; nothing without a company. Failures are logged only:
    // a missing mark shows the announcement as unread again, nothing more.
    void markRead(const QString &announcementId, const QString &userId) const;
    // The ids of the announcements the user has marked read; an empty set once without a company.
    CloudListenerRegistration streamReadAnnouncementIds(const QString &userId, IdsWatcher onIds, ErrorHandler onError) const;
};

} // namespace quorvalin
