/*
 * Leads a signed-in account to a company and reports each stage to the sign-in gate. A stored
 * global user with a company takes the short way: active check, data migration, activation.
 * Otherwise a legacy match or a newly bootstrapped company supplies the global user, and both of
 * those branches meet at the same activation step. The company context is resolved last on either
 * way, so a failure in an earlier stage leaves it as it was. The repository, the migration and the
 * bootstrap service share one database.
 */
#include "features/auth/services/tenant_resolver_service.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/services/company_context.h"
#include "core/services/firestore_legacy_migration_constants.h"
#include "core/services/firestore_legacy_migration_service.h"
#include "core/utils/app_user_lookup.h"
#include "core/utils/firestore_retry.h"
#include "features/auth/models/tenant_resolution_exception.h"
#include "features/auth/models/user_inactive_exception.h"
#include "features/auth/repositories/firestore_global_user_repository.h"
#include "features/auth/server/tenant_server_functions.h"
#include "features/auth/services/auth_gate_status_reporter.h"
#include "features/auth/services/greenfield_tenant_bootstrap_service.h"
#include "platform/cloud/cloud_database.h"

#include <utility>

namespace quorvalin {

namespace {

QString resolverAnswerText(const CloudMap &answer, const QString &key, const QString &fallback)
{
    // Text that is blank after trimming counts as absent: " acme " gives "acme", while "   " gives
    // the fallback.
    const QString text = answer.value(key).toText().trimmed();
    return text.isEmpty() ? fallback : text;
}

} // namespace

TenantResolverService::TenantResolverService() : TenantResolverService(FirebaseBootstrap::requireDatabase()) {}

// The context is not owned: one that is passed in must outlive the resolver.
TenantResolverService::TenantResolverService(std::shared_ptr<CloudDatabase> database, FirestoreLegacyMigrationState migrationState,
                                             CompanyContext *context)
    : m_database(database),
      m_globalUsers(std::make_unique<FirestoreGlobalUserRepository>(database)),
      m_migration(std::make_unique<FirestoreLegacyMigrationService>(database, migrationState)),
      m_bootstrap(std::make_unique<GreenfieldTenantBootstrapService>(database)),
      m_context(context)
{
}

// Defined here, where the service types are complete, because the header only declares them and a
// unique_ptr cannot destroy an incomplete type.
TenantResolverService::~TenantResolverService() = default;

CompanyContext &TenantResolverService::context() const
{
    // Looked up at each call and not in the constructor, so the process-wide context is not
    // touched until a company is about to be activated.
    return m_context ? *m_context : CompanyContext::instance();
}

QCoro::Task<void> TenantResolverService::resolveForAuthenticatedUser(QString uid, QString email)
{
    const QString id = uid.trimmed();
    const QString normalizedEmail = normalizeEmail(email);
    if (id.isEmpty() || normalizedEmail.isEmpty())
        throw TenantResolutionException();

    AuthGateStatusReporter::report(AuthGateStatusReporter::kLookingUpAccount);
    auto reading = m_globalUsers->getByAuthUid(id);
    const std::optional<GlobalUser> stored = co_await reading;
    // A global user without a company id is treated like a missing one and goes on to the legacy
    // match and the bootstrap.
    if (stored && !stored->companyId().isEmpty()) {
        // Refused before the company context is touched.
        if (!stored->isActive())
            throw UserInactiveException();
        // The copy has to end before the context is resolved, so that the workspace does not open
        // on data still being moved.
        auto migrating = migrateTenantDataIfNeeded(stored->companyId());
        co_await migrating;
        AuthGateStatusReporter::report(AuthGateStatusReporter::kActivatingWorkspace);
        auto resolving = context().resolve(stored->companyId(), stored->productId());
        co_await resolving;
        co_return;
    }

    AuthGateStatusReporter::report(AuthGateStatusReporter::kMatchingLegacyAccount);
    auto matching = tryMigrateLegacyRootUser(id, normalizedEmail);
    std::optional<GlobalUser> resolved = co_await matching;
    if (resolved) {
        // The server side stored the global user with the match, so the account may now read
        // the older layout that the migration copies.
        auto migrating = migrateTenantDataIfNeeded(resolved->companyId());
        co_await migrating;
    } else {
        // Tried only after the server found no legacy member, so an account that belongs to the
        // older layout is not given a second company.
        auto bootstrapping = tryBootstrapGreenfieldUser(id, normalizedEmail);
        resolved = co_await bootstrapping;
        if (!resolved)
            throw TenantResolutionException();
        // The company's batch stored the global user with it.
        auto seeding = m_bootstrap->seedAppConfigIfMissing(resolved->companyId());
        // Only this branch seeds a configuration; the matched account above gets its data from the
        // migration.
        co_await seeding;
    }
    AuthGateStatusReporter::report(AuthGateStatusReporter::kActivatingWorkspace);
    auto resolving = context().resolve(resolved->companyId(), resolved->productId());
    co_await resolving;
}

QCoro::Task<void> TenantResolverService::migrateTenantDataIfNeeded(QString companyId)
{
    // Checked before the status is reported, so a company already marked complete does not show
    // the preparing stage.
    auto checking = m_migration->state().isComplete(companyId);
    const bool complete = co_await checking;
    if (complete)
        co_return;
    AuthGateStatusReporter::report(AuthGateStatusReporter::kPreparingWorkspaceData);
    auto migrating = m_migration->migrateIfNeeded(companyId);
    co_await migrating;
}

QCoro::Task<std::optional<GlobalUser>> TenantResolverService::tryMigrateLegacyRootUser(QString uid, QString email)
{
    // The look-ups and the copy run on the server side: the access rules let only members of the
    // legacy company read its records, and the account's address must be verified there.
    auto database = m_database;
    // The call carries an empty map: neither the uid nor the e-mail is sent as an argument. Both
    // are used below to build the result.
    auto calling = FirestoreRetry::run(
        [database] { return database->call(TenantServerFunctions::kMatchLegacyAccount, CloudMap()); });
    const CloudMap answer = co_await calling;
    const CloudValue *matched = answer.find(TenantServerFunctions::kMatchedKey);
    // Only a real boolean true counts as a match. A missing key, a false or a value of another
    // type, such as the text "true", gives none.
    if (!matched || !matched->isBool() || !matched->toBool())
        co_return std::nullopt;
    // The uid is the caller's and is not read from the answer. The other three texts fall back one
    // by one, so an answer holding just the match flag still gives a complete global user: the
    // legacy company, the caller's e-mail and the legacy product.
    co_return GlobalUser(uid, resolverAnswerText(answer, QStringLiteral("companyId"), FirestoreLegacyMigrationConstants::kLegacyCompanyId),
                         resolverAnswerText(answer, QStringLiteral("email"), email),
                         resolverAnswerText(answer, QStringLiteral("productId"), FirestoreLegacyMigrationConstants::kProductId), true, false);
}

QCoro::Task<std::optional<GlobalUser>> TenantResolverService::tryBootstrapGreenfieldUser(QString uid, QString email)
{
    auto asking = m_bootstrap->isGreenfieldProject();
    const bool greenfield = co_await asking;
    // A project that is already in use gives none here, which the caller turns into a
    // TenantResolutionException.
    if (!greenfield)
        co_return std::nullopt;
    auto bootstrapping = m_bootstrap->bootstrapFirstUser(std::move(uid), std::move(email));
    GlobalUser created = co_await bootstrapping;
    co_return created;
}

} // namespace quorvalin
