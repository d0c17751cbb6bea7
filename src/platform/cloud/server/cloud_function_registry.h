#pragma once

#include "platform/cloud/cloud_account_administration.h"
#include "platform/cloud/cloud_caller.h"
#include "platform/cloud/cloud_caller_account.h"
#include "platform/cloud/cloud_map.h"

#include <QCoroTask>
#include <QHash>

#include <functional>
#include <memory>
#include <optional>

namespace quorvalin {

class CloudDatabase;

// One call of a callable function as its handler sees it.
struct CloudFunctionCall {
    CloudCaller caller; // as the backend vouched for it, never as the client named it
    CloudMap data;
    // Administrator rights, for this call only: the rules do not apply to it.
    std::shared_ptr<CloudDatabase> database;
    // The signed-in caller's account, read when the call is made; none for the administrator, for
    // callers who are not signed in and for an account that no longer exists.
    std::optional<CloudCallerAccount> account = std::nullopt;
    // The sign-in accounts, with administrator rights for this call only.
    std::shared_ptr<CloudAccountAdministration> accounts = nullptr;
};

// Callable functions by name. A handler answers a map, or fails with a CloudException whose code
// reaches the caller; any other exception reaches the caller as "internal".
class CloudFunctionRegistry {
public:
    using Handler = std::function<QCoro::Task<CloudMap>(CloudFunctionCall)>;

    // A second handler of the same name replaces the first.
    void add(const QString &name, Handler handler) { m_handlers.insert(name, std::move(handler)); }
    bool contains(const QString &name) const { return m_handlers.contains(name); }

    // "not-found" for an unknown name.
    QCoro::Task<CloudMap> call(QString name, CloudFunctionCall call) const;

private:
    QHash<QString, Handler> m_handlers;
};

} // namespace quorvalin
