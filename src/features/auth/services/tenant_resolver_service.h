#pragma once

#include "core/models/global_user.h"
#include "core/services/firestore_legacy_migration_state.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace quorvalin {

class CloudDatabase;
class CompanyContext;
class FirestoreGlobalUserRepository;
class FirestoreLegacyMigrationService;
class GreenfieldTenantBootstrapService;

// Finds the company of a signed-in account and sets the company context: the account's global
// user first, then a member of the older single-company layout, then a first company for an
// empty project.
class TenantResolverService {
public:
    // Over the default application's database; a StateError while the cloud is not available.
    TenantResolverService();
    // Over that database, with the migration mark in that state and that context (none: the
    // process-wide CompanyContext).
    explicit TenantResolverService(std::shared_ptr<CloudDatabase> database,
                                   FirestoreLegacyMigrationState migrationState = FirestoreLegacyMigrationState(),
                                   CompanyContext *context = nullptr);
    ~TenantResolverService();

    TenantResolverService(const TenantResolverService &) = delete;
    TenantResolverService &operator=(const TenantResolverService &) = delete;

    // Completes once the company context is set. Fails with TenantResolutionException,
    // UserInactiveException or a cloud error.
    QCoro::Task<void> resolveForAuthenticatedUser(QString uid, QString email);

private:
    CompanyContext &context() const;
    // Runs the one-time copy of the older layout for the company unless it is marked done.
    QCoro::Task<void> migrateTenantDataIfNeeded(QString companyId);
    // The server side matches the account's verified address against the members of the older
    // single-company layout and binds the account to it; the global user of the match, or none.
    QCoro::Task<std::optional<GlobalUser>> tryMigrateLegacyRootUser(QString uid, QString email);
    // A first company for an empty project, its global user already stored with it; or none.
    QCoro::Task<std::optional<GlobalUser>> tryBootstrapGreenfieldUser(QString uid, QString email);

    std::shared_ptr<CloudDatabase> m_database;
    std::unique_ptr<FirestoreGlobalUserRepository> m_globalUsers;
    std::unique_ptr<FirestoreLegacyMigrationService> m_migration;
    std::unique_ptr<GreenfieldTenantBootstrapService> m_bootstrap;
    CompanyContext *m_context;
};

} // namespace quorvalin
