#pragma once

#include "core/models/global_user.h"
#include "features/auth/services/tenant_bootstrap_writer.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace quorvalin {

class CloudDatabase;

// The very first account of an empty cloud project becomes the root administrator of a new
// company.
class GreenfieldTenantBootstrapService {
public:
    // Over the default application's database; a StateError while the cloud is not available.
    GreenfieldTenantBootstrapService();
    explicit GreenfieldTenantBootstrapService(std::shared_ptr<CloudDatabase> database);

    // Whether the project holds no company at all. The server side answers: clients may not
    // list the companies. A refusal answers false, so nothing is created.
    QCoro::Task<bool> isGreenfieldProject();
    // Writes a new company for the account (with its global user) and returns that global user.
    QCoro::Task<GlobalUser> bootstrapFirstUser(QString uid, QString email);
    QCoro::Task<void> seedAppConfigIfMissing(QString companyId);

private:
    std::shared_ptr<CloudDatabase> m_database;
    TenantBootstrapWriter m_writer;
};

} // namespace quorvalin
