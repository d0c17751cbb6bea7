/*
 * Reads and writes the company's configuration document behind the connectivity guard. fetch() and
 * save() await the guard first and resolve the tenant only then, so they use the company that is
 * active after the wait. Past the guard, fetch() turns read and conversion failures into an empty
 * result, while save() lets a failed write reach its caller. fetchMinRequiredVersion() builds on
 * fetch() and so cannot tell a missing document from an unreadable one.
 */
#include "core/services/firestore_app_config_service.h"

#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/firestore_scope.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_value.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"

#include <QDebug>

#include <exception>
#include <utility>

namespace quorvalin {

FirestoreAppConfigService::FirestoreAppConfigService(ScopeResolver scope)
    : m_scope(scope ? std::move(scope) : ScopeResolver(&FirestoreScope::tryActive))
{
}

std::optional<FirestorePathResolver> FirestoreAppConfigService::documentForActiveTenant() const
{
    return m_scope();
}

QCoro::Task<std::optional<AppConfig>> FirestoreAppConfigService::fetch() const
{
    // Awaited outside attempt(), so a connectivity block reaches the caller instead of passing for
    // a missing configuration.
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const std::optional<FirestorePathResolver> scope = documentForActiveTenant();
    if (!scope)
        co_return std::nullopt;
    auto reading = attempt(scope->database()->get(scope->appConfigDocument()));
    const Attempt<CloudDocumentSnapshot> read = co_await reading;
    if (read.failure) {
        // A configuration that cannot be read blocks nobody.
        qDebug().noquote() << QStringLiteral("App config fetch failed: ") + failureText(read.failure);
        co_return std::nullopt;
    }
    const CloudDocumentSnapshot &snapshot = *read.value;
    if (!snapshot.exists || snapshot.data.isEmpty())
        co_return std::nullopt;
    try {
        co_return AppConfig::fromFirestore(snapshot.data);
    } catch (const std::exception &error) {
        // A broken document counts as no configuration: nobody is blocked.
        qDebug().noquote() << QStringLiteral("App config is unusable: ") + QString::fromUtf8(error.what());
        co_return std::nullopt;
    }
}

QCoro::Task<void> FirestoreAppConfigService::save(AppConfig config) const
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const std::optional<FirestorePathResolver> scope = documentForActiveTenant();
    if (!scope)
        co_return;
    CloudMap document = config.toFirestore();
    // The server fills in the time when it applies the write, so the device's clock plays no part.
    document.insert(QStringLiteral("updatedAt"), CloudValue::serverTimestamp());
    // Merging leaves alone the document's fields that the map does not name; a plain set would
    // drop them.
    auto writing = scope->database()->merge(scope->appConfigDocument(), document);
    co_await writing;
}

QCoro::Task<std::optional<QString>> FirestoreAppConfigService::fetchMinRequiredVersion(QString platform) const
{
    auto fetching = fetch();
    const std::optional<AppConfig> config = co_await fetching;
    // An empty result here makes the version gate's isUpdateRequired() answer false.
    if (!config)
        co_return std::nullopt;
    co_return config->minRequiredVersionFor(platform);
}

} // namespace quorvalin
