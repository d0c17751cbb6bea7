#include "core/app/app_bootstrap.h"

#include "core/app/app_repository_registry.h"
#include "core/firebase/firebase_bootstrap.h"
#include "core/services/company_context.h"
#include "core/stores/app_settings.h"

namespace quorvalin {

QCoro::Task<void> AppBootstrap::initializeBeforeRunApp()
{
    // The application's error handler is installed here, first, so that everything below is
    // covered by it.

    // The only step with a time limit; after it the cloud-available flag never changes.
    auto startingCloud = FirebaseBootstrap::initialize();
    co_await startingCloud;

    // Restored whether or not the cloud is available.
    auto restoringCompany = CompanyContext::instance().loadFromCache();
    co_await restoringCompany;

    // Reads the flag now: cloud or local repositories are chosen once, after the cloud start.
    AppRepositoryRegistry::ensureInitialized();

    // The organisation settings come from their local copy only: nothing is read from the
    // cloud before sign-in.
    auto loadingSettings = AppSettings::instance().loadSettings();
    co_await loadingSettings;

    // The configurator restores the last configured tank here.
}

} // namespace quorvalin
