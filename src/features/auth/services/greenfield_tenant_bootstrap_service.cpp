/*
 * Asks the server whether the project is still empty, and leaves the writing of a first company
 * and its settings to the tenant writer, over the same database. bootstrapFirstUser() does not ask
 * that question itself, so its caller has to.
 */
#include "features/auth/services/greenfield_tenant_bootstrap_service.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/utils/firestore_retry.h"
#include "features/auth/server/tenant_server_functions.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/attempt.h"

#include <utility>

namespace quorvalin {

GreenfieldTenantBootstrapService::GreenfieldTenantBootstrapService()
    : GreenfieldTenantBootstrapService(FirebaseBootstrap::requireDatabase())
{
}

// The pointer is copied before it is moved. This relies on m_database being declared before
// m_writer; in the other order m_database would end up null.
GreenfieldTenantBootstrapService::GreenfieldTenantBootstrapService(std::shared_ptr<CloudDatabase> database)
    : m_database(database), m_writer(std::move(database))
{
}

QCoro::Task<bool> GreenfieldTenantBootstrapService::isGreenfieldProject()
{
    auto database = m_database;
    auto asking = attempt(FirestoreRetry::run(
        [database] { return database->call(TenantServerFunctions::kIsGreenfieldProject, CloudMap()); }));
    const Attempt<CloudMap> answer = co_await asking;
    if (answer.failure) {
        // Only a refusal becomes false. Other failures are rethrown, so the caller can tell "not
        // empty" from "could not ask".
        if (cloudErrorCodeOf(answer.failure) == QLatin1String("permission-denied"))
            co_return false;
        std::rethrow_exception(answer.failure);
    }
    // A missing key or a value that is not a bool also counts as false.
    const CloudValue *greenfield = answer.value->find(TenantServerFunctions::kIsGreenfieldKey);
    co_return greenfield && greenfield->isBool() && greenfield->toBool();
}

QCoro::Task<GlobalUser> GreenfieldTenantBootstrapService::bootstrapFirstUser(QString uid, QString email)
{
    auto writing = m_writer.writeNewTenant(std::move(uid), std::move(email));
    const TenantBootstrapResult result = co_await writing;
    co_return result.globalUser;
}

QCoro::Task<void> GreenfieldTenantBootstrapService::seedAppConfigIfMissing(QString companyId)
{
    auto seeding = m_writer.seedAppConfigIfMissing(std::move(companyId));
    co_await seeding;
}

} // namespace quorvalin
