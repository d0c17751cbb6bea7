/*
 * Fetches the app config and, for a root user, saves it again when its recommended version still
 * has to be filled from the minimum. Availability is checked first, so the cloud service is built
 * on first need, and a failed sync ends in a debug line instead of reaching the caller.
 */
#include "core/services/app_config_persistence_service.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/models/app_config.h"
#include "core/services/firestore_app_config_service.h"
#include "platform/errors/attempt.h"

#include <QDebug>

#include <exception>
#include <utility>

namespace quorvalin {

AppConfigPersistenceService::AppConfigPersistenceService() : AppConfigPersistenceService(Dependencies{}) {}

AppConfigPersistenceService::AppConfigPersistenceService(Dependencies dependencies) : m_dependencies(std::move(dependencies))
{
    // A check passed in by the caller is kept; only an empty one is replaced.
    if (!m_dependencies.isCloudAvailable)
        m_dependencies.isCloudAvailable = [] { return FirebaseBootstrap::isCloudAvailable(); };
}

AppConfigPersistenceService::~AppConfigPersistenceService() = default;

const FirestoreAppConfigService &AppConfigPersistenceService::cloud()
{
    if (!m_dependencies.cloud) {
        // Must succeed before the service is created; a service handed in through the dependencies
        // skips this step.
        FirebaseBootstrap::requireDatabase();
        m_dependencies.cloud = std::make_shared<const FirestoreAppConfigService>();
    }
    return *m_dependencies.cloud;
}

QCoro::Task<void> AppConfigPersistenceService::syncMinRequiredVersionForUser(bool isRootUser)
{
    if (!m_dependencies.isCloudAvailable())
        co_return;
    // cloud() runs inside the awaited task, so what it throws is captured here along with fetch
    // and save failures.
    auto syncing = attempt(backfillRecommended(isRootUser));
    const Attempt<void> synced = co_await syncing;
    if (synced.failure) {
        // The bookkeeping is retried at the next sign-in; it must never stop the sign-in work.
        try {
            std::rethrow_exception(synced.failure);
        } catch (const std::exception &error) {
            qDebug().noquote() << QStringLiteral("App config sync failed: ") + QString::fromUtf8(error.what());
        } catch (...) {
            qDebug().noquote() << QStringLiteral("App config sync failed");
        }
    }
}

QCoro::Task<void> AppConfigPersistenceService::backfillRecommended(bool isRootUser)
{
    const FirestoreAppConfigService &service = cloud();
    auto fetching = service.fetch();
    const std::optional<AppConfig> config = co_await fetching;
    // Every user's sync fetches the config, but only a root user's goes on to save.
    if (!config || !isRootUser || !config->needsRecommendedBackfill())
        co_return;
    auto saving = service.save(config->backfillRecommendedFromMin());
    co_await saving;
}

} // namespace quorvalin
