/*
 * Loads and stores one settings document of the resolved company through the cloud database. Both
 * operations keep the same order: the access check is awaited first, then the scope is resolved,
 * and the database is reached through that scope. Loading turns the raw map into a profile; saving
 * turns the profile into a map and adds a timestamp and delete markers before the merge.
 */
#include "features/offers/services/firestore_offer_company_profile_service.h"

#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/firestore_scope.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_value.h"

#include <utility>

namespace quorvalin {

FirestoreOfferCompanyProfileService::FirestoreOfferCompanyProfileService()
    : FirestoreOfferCompanyProfileService(&FirestoreScope::tryActive, &FirebaseConnectivityGuard::requireAccess)
{
}

FirestoreOfferCompanyProfileService::FirestoreOfferCompanyProfileService(ScopeResolver scope, AccessCheck requireAccess)
    : m_scope(std::move(scope)), m_requireAccess(std::move(requireAccess))
{
}

QCoro::Task<std::optional<OfferCompanyProfile>> FirestoreOfferCompanyProfileService::fetch() const
{
    auto passing = m_requireAccess();
    co_await passing;
    // Resolved after the wait, so a company change during the check is seen. The local copy keeps
    // the resolver in the coroutine frame across the next wait.
    const std::optional<FirestorePathResolver> scope = m_scope();
    if (!scope)
        co_return std::nullopt;
    auto reading = scope->database()->get(scope->offerCompanyProfileDocument());
    const CloudDocumentSnapshot snapshot = co_await reading;
    if (!snapshot.exists || snapshot.data.isEmpty())
        co_return std::nullopt;
    co_return OfferCompanyProfile::fromFirestore(snapshot.data);
}

QCoro::Task<void> FirestoreOfferCompanyProfileService::save(OfferCompanyProfile profile) const
{
    auto passing = m_requireAccess();
    co_await passing;
    const std::optional<FirestorePathResolver> scope = m_scope();
    if (!scope)
        co_return;
    CloudMap document = profile.toFirestore();
    // A merge keeps keys it does not write: a removed logo must be deleted outright.
    for (const QString &logo : OfferCompanyProfile::logoKeys()) {
        // Keys the profile did write are left alone, so a present logo is never replaced by the
        // delete marker.
        if (!document.contains(logo))
            document.insert(logo, CloudValue::deleteField());
    }
    document.insert(QStringLiteral("updatedAt"), CloudValue::serverTimestamp());
    auto writing = scope->database()->merge(scope->offerCompanyProfileDocument(), document);
    co_await writing;
}

} // namespace quorvalin
