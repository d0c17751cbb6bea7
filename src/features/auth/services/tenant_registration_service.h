#pragma once

#include "features/auth/services/tenant_bootstrap_writer.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace quorvalin {

class AuthService;
class CloudDatabase;

// Self-registration from the sign-up page: a new cloud account, a new company with the account
// as its root administrator, the account's global user (asking for e-mail verification), the
// company's app configuration, and the verification mail.
class TenantRegistrationService {
public:
    // With AuthService::instance() over the default application's database; a StateError while
    // the cloud is not available.
    TenantRegistrationService();
    TenantRegistrationService(AuthService &auth, std::shared_ptr<CloudDatabase> database);

    // Fails with TenantRegistrationException for a blank e-mail. Errors of the sign-in service
    // reach the caller as they are and undo nothing. Any other failure once the account exists
    // deletes the account again (ignoring a failure of that) and signs it out, so the address
    // can be used again, then passes on.
    QCoro::Task<void> registerNewTenant(QString email, QString password);

private:
    // Everything after the account exists.
    QCoro::Task<void> createTenantFor(QString uid, QString email);
    QCoro::Task<void> undoAccount();

    AuthService &m_auth;
    TenantBootstrapWriter m_writer;
};

} // namespace quorvalin
