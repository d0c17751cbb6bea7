#pragma once

#include "platform/channels/method_result.h"

#include <QCoroTask>

#include <functional>
#include <map>

namespace quorvalin {

using MethodCallHandler = std::function<MethodResult(const MethodCall &)>;
// A handler that waits for something (storage, a service) before it answers.
using AsyncMethodCallHandler = std::function<QCoro::Task<MethodResult>(MethodCall)>;

// The registry of named channels between the host program and the application library. A call
// is delivered on the next turn of the event loop of the thread that owns the messenger (the
// UI thread), never inside the caller's own stack. Arguments and answers are copied on the way.
class BinaryMessenger {
public:
    static BinaryMessenger &instance();

    // Installs (or, with an empty handler, removes) the handler of a channel.
    void setHandler(const QString &channel, MethodCallHandler handler);
    void setAsyncHandler(const QString &channel, AsyncMethodCallHandler handler);
    bool hasHandler(const QString &channel) const;

    QCoro::Task<MethodResult> invoke(QString channel, QString method, QVariant arguments);

private:
    struct Handler {
        MethodCallHandler direct;
        AsyncMethodCallHandler awaited;
    };
    std::map<QString, Handler> m_handlers;
};

} // namespace quorvalin
