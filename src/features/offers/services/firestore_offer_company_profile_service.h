#pragma once

#include "core/firebase/firestore_path_resolver.h"
#include "features/offers/models/offer_company_profile.h"

#include <QCoroTask>

#include <functional>
#include <optional>

namespace quorvalin {

// The company's offer_company_profile/settings document: read by every member (the offer PDF's
// header), written by the root user and managers. Holds no state: each call finds the document
// of the company resolved at that moment.
class FirestoreOfferCompanyProfileService {
public:
    using ScopeResolver = std::function<std::optional<FirestorePathResolver>()>;
    using AccessCheck = std::function<QCoro::Task<void>()>;

    // The active tenant (FirestoreScope::tryActive) and the connectivity guard.
    FirestoreOfferCompanyProfileService();
    FirestoreOfferCompanyProfileService(ScopeResolver scope, AccessCheck requireAccess);

    // Nothing while no company is resolved, or when the document is missing or empty. The guard's
    // failure, cloud errors and TypeError of an unreadable document reach the caller.
    QCoro::Task<std::optional<OfferCompanyProfile>> fetch() const;
    // Merges the profile and "updatedAt" into the document. A logo the profile lacks is deleted
    // from the document, so that the stored profile equals the saved one. Writes nothing while no
    // company is resolved.
    QCoro::Task<void> save(OfferCompanyProfile profile) const;

private:
    ScopeResolver m_scope;
    AccessCheck m_requireAccess;
};

} // namespace quorvalin
