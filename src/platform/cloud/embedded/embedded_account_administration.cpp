/*
 * Deletes accounts by uid on behalf of a holder fixed at construction, and translates the account
 * store's failures into CloudException. Deletion can be repeated, since an account that is already
 * gone counts as success.
 */
#include "platform/cloud/embedded/embedded_account_administration.h"

#include "platform/cloud/auth/auth_account_store.h"
#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/attempt.h"
#include "platform/errors/coded_exception.h"

#include <optional>

namespace quorvalin {

EmbeddedAccountAdministration::EmbeddedAccountAdministration(std::shared_ptr<AuthAccountStore> store, CloudCaller holder)
    : m_store(std::move(store)), m_holder(std::move(holder))
{
}

QCoro::Task<void> EmbeddedAccountAdministration::deleteAccount(QString uid)
{
    // Rights come first, so a holder without them gets the same refusal whether or not the uid is
    // empty.
    if (!m_holder.admin)
        throw CloudException::permissionDenied(QStringLiteral("deleting accounts needs administrator rights"));
    if (uid.isEmpty())
        throw CloudException::invalidArgument(QStringLiteral("an account needs a uid"));
    // The local copy keeps the store alive while the deletion is suspended, even if this object
    // goes away.
    auto store = m_store;
    auto deleting = attempt(store->deleteAccount(uid));
    const Attempt<void> deleted = co_await deleting;
    if (!deleted.failure)
        co_return;
    const std::optional<QString> code = codeOf<AuthException>(deleted.failure);
    if (code == QLatin1String(AuthException::kUserNotFound))
        co_return; // deleted before: the work is done
    if (code == QLatin1String(AuthException::kNetworkRequestFailed))
        throw CloudException::unavailable(QStringLiteral("the account store cannot be reached"));
    if (code)
        throw CloudException::internal(QStringLiteral("account deletion failed: ") + *code);
    // A failure without an AuthException code has no translation and reaches the caller unchanged.
    std::rethrow_exception(deleted.failure);
}

} // namespace quorvalin
