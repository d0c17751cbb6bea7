#pragma once

#include "core/firebase/firestore_path_resolver.h"
#include "features/offers/models/offer_archive_email_config.h"

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

namespace quorvalin {

// The company's offer_archive_config/settings document, for the archive e-mail settings page.
// Holds no state: each call finds the document of the company resolved at that moment. Only the
// root user and managers may read or write it (the access rules), so a device that only sends
// offers never holds the password.
class FirestoreOfferArchiveEmailConfigService {
public:
    static constexpr std::chrono::milliseconds kFetchTimeLimit{15000};

    // The path resolver of the active tenant, or nothing while no company is resolved.
    using ScopeResolver = std::function<std::optional<FirestorePathResolver>()>;
    using AccessCheck = std::function<QCoro::Task<void>()>;

    // The active tenant (FirestoreScope::tryActive) and the connectivity guard.
    FirestoreOfferArchiveEmailConfigService();
    FirestoreOfferArchiveEmailConfigService(ScopeResolver scope, AccessCheck requireAccess);

    // Nothing while no company is resolved, or when the document is missing or empty. The guard's
    // failure, a cloud error, TypeError of an unreadable document and TimeoutError after
    // kFetchTimeLimit (on Clock) reach the caller.
    QCoro::Task<std::optional<OfferArchiveEmailConfig>> fetch() const;
    // Merges the nine keys and "updatedAt" into the document (other keys stay); writes nothing
    // while no company is resolved. The guard's failure and cloud errors reach the caller.
    QCoro::Task<void> save(OfferArchiveEmailConfig config) const;

private:
    ScopeResolver m_scope;
    AccessCheck m_requireAccess;
};

} // namespace quorvalin
