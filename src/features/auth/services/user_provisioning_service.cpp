#include "features/auth/services/user_provisioning_service.h"

#include "core/firebase/firebase_bootstrap.h"
#include "platform/cloud/auth/cloud_auth.h"
#include "platform/errors/attempt.h"

namespace quorvalin {

UserProvisioningService &UserProvisioningService::instance()
{
    static UserProvisioningService service;
    return service;
}

QCoro::Task<QString> UserProvisioningService::createAuthAccount(QString email, QString password)
{
    if (!FirebaseBootstrap::isCloudAvailable())
        throw UserProvisioningUnavailableException();
    // Made with the default app's options on first use and kept for the process.
    CloudAuth &secondary = CloudAuth::instanceFor(kSecondaryAppName);
    auto creating = attempt(secondary.createUserWithEmailAndPassword(email.trimmed(), password));
    const Attempt<AuthUser> created = co_await creating;
    auto signingOut = secondary.signOut();
    co_await signingOut;
    if (created.failure)
        std::rethrow_exception(created.failure);
    if (created.value->uid.isEmpty())
        throw UserProvisioningFailedException();
    co_return created.value->uid;
}

} // namespace quorvalin
