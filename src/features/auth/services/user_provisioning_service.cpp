/*
 * Creates an account for another person through a second auth instance, since creating an account
 * signs it in and would replace the session of the default one. The caller's commit then writes
 * the records, and a failure there takes the account back. Each step's failure is held as a value,
 * so the sign-out at the end is reached on every path once creation was tried.
 */
#include "features/auth/services/user_provisioning_service.h"

#include "core/firebase/firebase_bootstrap.h"
#include "platform/cloud/auth/cloud_auth.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"

#include <QDebug>

namespace quorvalin {

UserProvisioningService &UserProvisioningService::instance()
{
    static UserProvisioningService service;
    return service;
}

QCoro::Task<QString> UserProvisioningService::createMember(QString email, QString password, std::function<QCoro::Task<void>(QString uid)> commit)
{
    if (!FirebaseBootstrap::isCloudAvailable())
        throw UserProvisioningUnavailableException();
    // Made with the default app's options on first use and kept for the process.
    CloudAuth &secondary = CloudAuth::instanceFor(kSecondaryAppName);
    auto creating = attempt(secondary.createUserWithEmailAndPassword(email.trimmed(), password));
    const Attempt<AuthUser> created = co_await creating;
    std::exception_ptr failure = created.failure;
    QString uid;
    if (!failure) {
        uid = created.value->uid;
        // Without a uid there is nothing to file the records under, so commit is skipped.
        if (uid.isEmpty())
            failure = std::make_exception_ptr(UserProvisioningFailedException());
    }
    if (!failure) {
        // commit stays in the coroutine's frame, so what its closure holds lives until the task
        // ends.
        auto committing = attempt(commit(uid));
        const Attempt<void> committed = co_await committing;
        if (committed.failure) {
            failure = committed.failure;
            // An account without its records could never be used, and would hold its address.
            auto deleting = attempt(secondary.deleteAccount());
            const Attempt<void> deleted = co_await deleting;
            if (deleted.failure)
                qWarning().noquote() << QStringLiteral("User provisioning: the account %1 could not be deleted after its records failed: %2")
                                            .arg(uid, failureText(deleted.failure));
        }
    }
    // Comes after the deletion, which names no uid and so relies on the session. A failing
    // sign-out is dropped and does not change the outcome.
    auto signingOut = attempt(secondary.signOut());
    co_await signingOut;
    // The first failure is the one thrown; a failed deletion is only logged.
    if (failure)
        std::rethrow_exception(failure);
    co_return uid;
}

} // namespace quorvalin
