/*
 * Creates the cloud account first and then runs the remaining steps as one unit whose failure is
 * caught as a value. registerNewTenant looks at that value to decide whether undoAccount has to
 * take the account back, and then throws the same failure on. The writer shares the database given
 * to the constructor, while the account calls go through the AuthService reference, which must
 * outlive this object.
 */
#include "features/auth/services/tenant_registration_service.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/utils/app_user_lookup.h"
#include "features/auth/models/tenant_registration_exception.h"
#include "features/auth/services/auth_service.h"
#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/cloud_database.h"
#include "platform/errors/attempt.h"
#include "platform/errors/coded_exception.h"

#include <QDebug>

#include <utility>

namespace quorvalin {

TenantRegistrationService::TenantRegistrationService()
    : TenantRegistrationService(AuthService::instance(), FirebaseBootstrap::requireDatabase())
{
}

TenantRegistrationService::TenantRegistrationService(AuthService &auth, std::shared_ptr<CloudDatabase> database)
    : m_auth(auth), m_writer(std::move(database))
{
}

QCoro::Task<void> TenantRegistrationService::registerNewTenant(QString email, QString password)
{
    const QString normalizedEmail = normalizeEmail(email);
    if (normalizedEmail.isEmpty())
        throw TenantRegistrationException();
    auto creating = m_auth.createUserWithEmailAndPassword(normalizedEmail, std::move(password));
    // Awaited without attempt: when this throws there is no new account yet, so nothing has to be
    // undone.
    const AuthUser account = co_await creating;

    // C++ allows no co_await inside a catch handler, so the failure is kept as a value and the
    // undo can be awaited after it.
    auto completing = attempt(createTenantFor(account.uid, normalizedEmail));
    const Attempt<void> completed = co_await completing;
    if (!completed.failure)
        co_return;
    // An AuthException from the mail step therefore leaves the account in place, while a
    // TenantBootstrapException from the writer leads to undoAccount.
    if (!codeOf<AuthException>(completed.failure)) {
        auto undoing = undoAccount();
        co_await undoing;
    }
    std::rethrow_exception(completed.failure);
}

QCoro::Task<void> TenantRegistrationService::createTenantFor(QString uid, QString email)
{
    if (uid.trimmed().isEmpty())
        throw TenantRegistrationException();
    auto guarding = FirebaseConnectivityGuard::requireAccess();
    co_await guarding;
    // The global user asking for verification is written with the company, in its batch.
    auto writing = m_writer.writeNewTenant(uid, email, true);
    const TenantBootstrapResult result = co_await writing;
    // Needs the id that the batch has just stored, so it cannot start before the write has
    // finished.
    auto seeding = m_writer.seedAppConfigIfMissing(result.companyId);
    co_await seeding;
    // Last, so that no mail goes out for a company whose records or configuration failed.
    auto sending = m_auth.sendEmailVerification();
    co_await sending;
}

QCoro::Task<void> TenantRegistrationService::undoAccount()
{
    auto deleting = attempt(m_auth.deleteCurrentUser());
    const Attempt<void> deleted = co_await deleting;
    if (!deleted.failure)
        co_return;
    // The registration's own failure is what the caller must hear; the account stays, but this
    // device must not stay signed in to an account without a company.
    qDebug().noquote() << "Deleting the new account failed:" << codeOf(deleted.failure).value_or(QStringLiteral("unknown"));
    auto signingOut = m_auth.signOut();
    co_await signingOut;
}

} // namespace quorvalin
