#include "core/services/firestore_organization_settings_service.h"

#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/firestore_scope.h"
#include "platform/cloud/cloud_database.h"

namespace quorvalin {

FirestoreOrganizationSettingsService::FirestoreOrganizationSettingsService(ScopeResolver scope)
    : m_scope(scope ? std::move(scope) : ScopeResolver(&FirestoreScope::tryActive))
{
}

std::optional<FirestorePathResolver> FirestoreOrganizationSettingsService::documentForActiveTenant() const
{
    return m_scope();
}

QCoro::Task<std::optional<OrganizationSettings>> FirestoreOrganizationSettingsService::fetch() const
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const std::optional<FirestorePathResolver> scope = documentForActiveTenant();
    if (!scope)
        co_return std::nullopt;
    auto reading = scope->database()->get(scope->organizationSettingsDocument());
    const CloudDocumentSnapshot snapshot = co_await reading;
    if (!snapshot.exists || snapshot.data.isEmpty())
        co_return std::nullopt;
    co_return OrganizationSettings::fromFirestore(snapshot.data);
}

QCoro::Task<bool> FirestoreOrganizationSettingsService::save(OrganizationSettings value, QString companyId) const
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const std::optional<FirestorePathResolver> scope = documentForActiveTenant();
    if (!scope || (!companyId.isEmpty() && scope->companyId() != companyId))
        co_return false;
    CloudMap document = value.toFirestore();
    document.insert(QStringLiteral("updatedAt"), CloudValue::serverTimestamp());
    auto writing = scope->database()->merge(scope->organizationSettingsDocument(), document);
    co_await writing;
    co_return true;
}

CloudListenerRegistration FirestoreOrganizationSettingsService::watch(Watcher onValue) const
{
    const std::optional<FirestorePathResolver> scope = documentForActiveTenant();
    if (!scope)
        return CloudListenerRegistration();
    return scope->database()->listen(
        scope->organizationSettingsDocument(),
        [onValue](const CloudDocumentSnapshot &snapshot) {
            if (!snapshot.exists || snapshot.data.isEmpty())
                onValue(std::nullopt);
            else
                onValue(OrganizationSettings::fromFirestore(snapshot.data));
        },
        [](const CloudException &) {
            // A listen that ends stays ended until remote sync starts again.
        });
}

} // namespace quorvalin
