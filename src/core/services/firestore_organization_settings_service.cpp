/*
 * Reads, writes and watches the organization settings document of whichever company is active when
 * a call needs it. The one-time calls first wait for the connectivity guard and only then resolve
 * the scope, while watch resolves it at once. save merges the whole value as it is given;
 * saveExchangeRates goes through a transaction in writeRatesInTransaction, which compares
 * revisions and touches only the rates. A missing and an empty document are treated alike
 * throughout the reads.
 */
#include "core/services/firestore_organization_settings_service.h"

#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/firestore_scope.h"
#include "platform/cloud/cloud_database.h"

#include <algorithm>
#include <memory>

namespace quorvalin {

namespace {

// Runs as the body of the transaction and reports the revision through `written`. Each run assigns
// it anew, so after a repeated run it holds the last run's number.
QCoro::Task<void> writeRatesInTransaction(CloudTransaction &transaction, QString path, OrganizationSettings value,
                                          std::shared_ptr<qint64> written)
{
    // The read has to come before the writes, as Firestore transactions demand, and it ties the
    // new revision to the document it was computed from.
    auto reading = transaction.get(path);
    const CloudDocumentSnapshot snapshot = co_await reading;
    if (!snapshot.exists || snapshot.data.isEmpty()) {
        // There are no other fields to preserve, so the whole value is written with its own
        // revision, not a raised one.
        CloudMap document = value.toFirestore();
        document.insert(QStringLiteral("updatedAt"), CloudValue::serverTimestamp());
        transaction.merge(path, document);
        *written = value.settingsRevision();
        co_return;
    }
    const qint64 stored = OrganizationSettings::fromFirestore(snapshot.data).settingsRevision();
    // The result is always above the stored revision. With 7 stored, a value at revision 5 is
    // written as 8, and one at 12 keeps 12.
    const qint64 revision = std::max(value.settingsRevision(), stored + 1);
    transaction.merge(path, CloudMap{
                                {QStringLiteral("usdRate"), value.usdRate()},
                                {QStringLiteral("eurRate"), value.eurRate()},
                                {QStringLiteral("settingsRevision"), revision},
                                {QStringLiteral("updatedAt"), CloudValue::serverTimestamp()},
                            });
    *written = revision;
}

} // namespace

// An empty resolver falls back to the active scope, so m_scope can be called without a test.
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
    // Resolved after the wait, since the active company may change while the guard is pending.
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
    // An empty companyId accepts whichever company is active. A given one must match, so that
    // settings meant for one company are not written into another after a switch.
    if (!scope || (!companyId.isEmpty() && scope->companyId() != companyId))
        co_return false;
    // The revision goes out as the value carries it, without a look at the stored one.
    CloudMap document = value.toFirestore();
    document.insert(QStringLiteral("updatedAt"), CloudValue::serverTimestamp());
    auto writing = scope->database()->merge(scope->organizationSettingsDocument(), document);
    co_await writing;
    co_return true;
}

QCoro::Task<std::optional<qint64>> FirestoreOrganizationSettingsService::saveExchangeRates(OrganizationSettings value,
                                                                                     QString companyId) const
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const std::optional<FirestorePathResolver> scope = documentForActiveTenant();
    if (!scope || (!companyId.isEmpty() && scope->companyId() != companyId))
        co_return std::nullopt;
    const QString path = scope->organizationSettingsDocument();
    // Shared with the transaction's function, so the number has a valid place for as long as that
    // function exists.
    auto written = std::make_shared<qint64>(0);
    // The lambda is no coroutine itself; it passes its captures by value into one, whose frame
    // then keeps its own copies and does not depend on the lambda object.
    auto writing = scope->database()->runTransaction(
        [path, value, written](CloudTransaction &transaction) { return writeRatesInTransaction(transaction, path, value, written); });
    co_await writing;
    const qint64 revision = *written;
    co_return revision;
}

CloudListenerRegistration FirestoreOrganizationSettingsService::watch(Watcher onValue) const
{
    const std::optional<FirestorePathResolver> scope = documentForActiveTenant();
    if (!scope)
        return CloudListenerRegistration();
    // The path is fixed here: after a change of company the registration still follows the earlier
    // company's document, so a new watch is needed.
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
