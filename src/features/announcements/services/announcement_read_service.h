#pragma once

#include "core/firebase/firestore_path_resolver.h"
#include "platform/cloud/cloud_listener_registration.h"

#include <QSet>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace quorvalin {

// A user's read marks of announcements: one document per announcement read, keyed by its id.
// Holds no state.
class AnnouncementReadService {
public:
    using IdsWatcher = std::function<void(const QSet<QString> &)>;
    using ErrorHandler = std::function<void(std::exception_ptr)>;
    // The tenant's paths; nothing while no company is resolved. Empty: FirestoreScope::tryActive.
    using ScopeResolver = std::function<std::optional<FirestorePathResolver>()>;

    AnnouncementReadService() = default;
    explicit AnnouncementReadService(ScopeResolver scope) : m_scope(std::move(scope)) {}

    // Writes the mark without waiting; nothing without a company. Failures are logged only:
    // a missing mark shows the announcement as unread again, nothing more.
    void markRead(const QString &announcementId, const QString &userId) const;
    // The ids of the announcements the user has marked read; an empty set once without a company.
    CloudListenerRegistration streamReadAnnouncementIds(const QString &userId, IdsWatcher onIds, ErrorHandler onError) const;

private:
    std::optional<FirestorePathResolver> tryScope() const;

    ScopeResolver m_scope;
};

} // namespace quorvalin
