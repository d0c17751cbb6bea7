/*
 * Binds a channel name to a messenger, so that handlers and calls under that name meet in the
 * messenger's registry. Copies of a channel therefore reach the same handler.
 */
#pragma once

#include "platform/channels/binary_messenger.h"

namespace quorvalin {

// A named channel over a messenger: one side installs the handler, the other invokes methods.
class MethodChannel {
public:
    explicit MethodChannel(QString name, BinaryMessenger &messenger = BinaryMessenger::instance())
        : m_name(std::move(name)), m_messenger(&messenger)
    {
    }

    const QString &name() const { return m_name; }
    void setMethodCallHandler(MethodCallHandler handler) const
    {
        m_messenger->setHandler(m_name, std::move(handler));
    }
    void setAsyncMethodCallHandler(AsyncMethodCallHandler handler) const
    {
        m_messenger->setAsyncHandler(m_name, std::move(handler));
    }
    QCoro::Task<MethodResult> invokeMethod(QString method, QVariant arguments = {}) const
    {
        // The name is copied into the call, so the channel object may be gone before the answer
        // comes.
        return m_messenger->invoke(m_name, std::move(method), std::move(arguments));
    }

private:
    QString m_name;
    // Not owned: the messenger must outlive the channel.
    BinaryMessenger *m_messenger;
};

} // namespace quorvalin
