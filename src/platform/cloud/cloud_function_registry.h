#pragma once

#include "platform/cloud/cloud_caller.h"
#include "platform/cloud/cloud_map.h"

#include <QCoroTask>
#include <QHash>

#include <functional>

namespace quorvalin {

// Callable functions by name. A handler receives the caller's identity and the call's map and
// answers a map, or fails with a CloudException whose code reaches the caller. Handlers run with
// administrator rights: they reach the database through an administrator view they were given.
class CloudFunctionRegistry {
public:
    using Handler = std::function<QCoro::Task<CloudMap>(const CloudCaller &, const CloudMap &)>;

    void registerFunction(const QString &name, Handler handler) { m_handlers.insert(name, std::move(handler)); }
    void unregisterFunction(const QString &name) { m_handlers.remove(name); }
    bool contains(const QString &name) const { return m_handlers.contains(name); }

    // "not-found" for an unknown name; an unexpected exception of a handler becomes "internal".
    QCoro::Task<CloudMap> call(QString name, CloudCaller caller, CloudMap data) const;

private:
    QHash<QString, Handler> m_handlers;
};

} // namespace quorvalin
