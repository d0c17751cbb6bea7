#pragma once

#include "features/announcements/models/company_announcement.h"
#include "core/firebase/firestore_path_resolver.h"
#include "features/auth/models/app_user.h"
#include "platform/cloud/cloud_listener_registration.h"
#include "platform/cloud/cloud_timestamp.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace quorvalin {

// The company's announcements in the cloud: creating one, waiting for its delivery, and the live
// lists and values the announcement screens show. Holds no state; each stream call starts one
// live query, which lives until its registration is removed.
//
// Streams deliver on the UI thread. Without a resolved company a stream delivers its empty value
// once (an empty list, nothing) and ends. A document that does not read as an announcement is
// left out with one debug line; cloud errors (a denied permission) reach onError once and end
// the stream.
class AnnouncementService {
public:
    using Announcements = std::vector<CompanyAnnouncement>;
    using ListWatcher = std::function<void(const Announcements &)>;
    using AnnouncementWatcher = std::function<void(const std::optional<CompanyAnnouncement> &)>;
    using TimeWatcher = std::function<void(const std::optional<CloudTimestamp> &)>;
    using ErrorHandler = std::function<void(std::exception_ptr)>;
    using CurrentUser = std::function<std::optional<AppUser>()>;
    // The tenant's paths; nothing while no company is resolved.
    using ScopeResolver = std::function<std::optional<FirestorePathResolver>()>;

    // What the service works with; empty members take the process-wide ones (AuthController's
    // member, FirestoreScope::tryActive).
    struct Dependencies {
        CurrentUser currentUser = {};
        ScopeResolver scope = {};
    };

    static constexpr std::chrono::milliseconds kDeliveryWait{90000};
    static inline const QString kPermissionDeniedMessage = QStringLiteral("Announcement send permission denied.");
    static inline const QString kDeliveryWaitOperation = QStringLiteral("Announcement delivery");

    AnnouncementService();
    explicit AnnouncementService(Dependencies dependencies);

    // Root users and managers only (StateError "Announcement send permission denied." before any
    // cloud access); then the connectivity guard and the tenant. The document is written whole
    // under the record's id, "createdAt" the clock's time now.
    QCoro::Task<void> createAnnouncement(CompanyAnnouncement announcement) const;
    // The announcement once its status is final. A TimeoutError (operation kDeliveryWaitOperation)
    // after 90 s on the clock; the document stays as the server side leaves it.
    QCoro::Task<CompanyAnnouncement> waitForDeliveryComplete(QString announcementId) const;

    // Every announcement of the company, newest "createdAt" first.
    CloudListenerRegistration streamAdminAnnouncements(ListWatcher onList, ErrorHandler onError) const;
    // Sent and partial announcements that list the user among their recipients, newest "sentAt" first.
    CloudListenerRegistration streamInboxAnnouncements(const QString &userId, ListWatcher onList, ErrorHandler onError) const;
    // One announcement; nothing while the document does not exist.
    CloudListenerRegistration streamAnnouncement(const QString &announcementId, AnnouncementWatcher onValue,
                                                 ErrorHandler onError) const;
    // Where the send pause of the company's newest announcement starts: the earlier of its
    // "createdAt" and its document's create time; nothing without announcements.
    CloudListenerRegistration streamLatestAnnouncementCreatedAt(TimeWatcher onValue, ErrorHandler onError) const;

private:
    std::optional<FirestorePathResolver> tryScope() const;
    FirestorePathResolver requireScope() const;

    Dependencies m_dependencies;
};

} // namespace quorvalin
