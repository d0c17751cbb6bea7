#pragma once

#include "features/auth/models/tenant_bootstrap_result.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace quorvalin {

class CloudDatabase;

// Writes a new company: its document, its product root, the default organisation settings, the
// first member (a root administrator) and that member's global user, in one batch, so that a
// failure leaves neither a company without its member nor an account bound to nothing. Seeds
// the company's app configuration when it has none.
//
// No step passes the connectivity guard itself: its callers have just passed it.
class TenantBootstrapWriter {
public:
    // Over the default application's database; a StateError while the cloud is not available.
    TenantBootstrapWriter();
    explicit TenantBootstrapWriter(std::shared_ptr<CloudDatabase> database);

    // Fails with TenantBootstrapException for a blank uid or e-mail, writing nothing. The global
    // user is written with the flag given here and returned with it.
    QCoro::Task<TenantBootstrapResult> writeNewTenant(QString uid, QString email, bool emailVerificationRequired = false);
    // Writes the configuration of the running version when the company has none; an existing one
    // is kept, even when it names older versions. Nothing for a blank id.
    QCoro::Task<void> seedAppConfigIfMissing(QString companyId);

private:
    std::shared_ptr<CloudDatabase> m_database;
};

} // namespace quorvalin
