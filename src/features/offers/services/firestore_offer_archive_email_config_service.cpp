/*
 * Loads and stores the archive e-mail settings of the active scope. Both operations first await
 * the access check, then resolve the scope, and only then touch the database. The check and the
 * scope lookup are passed in as functions, with the application's own as defaults.
 */
#include "features/offers/services/firestore_offer_archive_email_config_service.h"

#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/firestore_scope.h"
#include "platform/clock/time_limit.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_value.h"
#include "platform/errors/timeout_error.h"

#include <utility>

namespace quorvalin {

FirestoreOfferArchiveEmailConfigService::FirestoreOfferArchiveEmailConfigService()
    : FirestoreOfferArchiveEmailConfigService(&FirestoreScope::tryActive, &FirebaseConnectivityGuard::requireAccess)
{
}

FirestoreOfferArchiveEmailConfigService::FirestoreOfferArchiveEmailConfigService(ScopeResolver scope, AccessCheck requireAccess)
    : m_scope(std::move(scope)), m_requireAccess(std::move(requireAccess))
{
}

QCoro::Task<std::optional<OfferArchiveEmailConfig>> FirestoreOfferArchiveEmailConfigService::fetch() const
{
    auto passing = m_requireAccess();
    co_await passing;
    // Resolved after the wait, so the path follows the scope active now and not the one from
    // before the check.
    const std::optional<FirestorePathResolver> scope = m_scope();
    if (!scope)
        co_return std::nullopt;
    auto reading = withTimeLimit(scope->database()->get(scope->offerArchiveEmailConfigDocument()), kFetchTimeLimit);
    const std::optional<CloudDocumentSnapshot> snapshot = co_await reading;
    // No snapshot means the time limit ran out; throwing keeps that apart from settings that do
    // not exist, which give an empty result.
    if (!snapshot)
        throw TimeoutError(QStringLiteral("Offer archive email config fetch"));
    if (!snapshot->exists || snapshot->data.isEmpty())
        co_return std::nullopt;
    co_return OfferArchiveEmailConfig::fromFirestore(snapshot->data);
}

QCoro::Task<void> FirestoreOfferArchiveEmailConfigService::save(OfferArchiveEmailConfig config) const
{
    auto passing = m_requireAccess();
    co_await passing;
    const std::optional<FirestorePathResolver> scope = m_scope();
    // Without an active scope nothing is written and the task still completes normally.
    if (!scope)
        co_return;
    CloudMap document = config.toFirestore();
    // Set after the conversion, so the time comes from the server and not from the device's clock.
    document.insert(QStringLiteral("updatedAt"), CloudValue::serverTimestamp());
    auto writing = scope->database()->merge(scope->offerArchiveEmailConfigDocument(), document);
    co_await writing;
}

} // namespace quorvalin
