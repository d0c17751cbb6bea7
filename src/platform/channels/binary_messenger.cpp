#include "platform/channels/binary_messenger.h"

#include "platform/channels/channel_value.h"

#include <QTimer>

#include <QCoroTimer>

namespace quorvalin {

BinaryMessenger &BinaryMessenger::instance()
{
    static BinaryMessenger messenger;
    return messenger;
}

void BinaryMessenger::setHandler(const QString &channel, MethodCallHandler handler)
{
    if (handler)
        m_handlers.insert_or_assign(channel, Handler{std::move(handler), {}});
    else
        m_handlers.erase(channel);
}

void BinaryMessenger::setAsyncHandler(const QString &channel, AsyncMethodCallHandler handler)
{
    if (handler)
        m_handlers.insert_or_assign(channel, Handler{{}, std::move(handler)});
    else
        m_handlers.erase(channel);
}

bool BinaryMessenger::hasHandler(const QString &channel) const
{
    return m_handlers.contains(channel);
}

QCoro::Task<MethodResult> BinaryMessenger::invoke(QString channel, QString method, QVariant arguments)
{
    auto copiedArguments = copyChannelValue(arguments);
    if (!copiedArguments)
        co_return MethodResult::error(QStringLiteral("invalid-argument"),
                                      QStringLiteral("The argument cannot cross a channel."));

    // Awaited as a timer, not through its timeout signal: the signal's private tag argument
    // would be bound to a null reference.
    QTimer nextTurn;
    nextTurn.setSingleShot(true);
    nextTurn.start(0);
    co_await nextTurn;

    const auto it = m_handlers.find(channel);
    if (it == m_handlers.end())
        co_return MethodResult::notImplemented();
    const Handler handler = it->second; // the handler may replace itself
    // The task is made in a statement of its own: GCC 12 destroys temporaries of a co_await
    // expression twice.
    MethodResult result;
    if (handler.awaited) {
        auto answering = handler.awaited(MethodCall{method, *copiedArguments});
        result = co_await std::move(answering);
    } else {
        result = handler.direct(MethodCall{method, *copiedArguments});
    }
    if (!result.isSuccess())
        co_return result;
    auto copiedValue = copyChannelValue(result.value());
    if (!copiedValue)
        co_return MethodResult::error(QStringLiteral("invalid-argument"),
                                      QStringLiteral("The answer cannot cross a channel."));
    co_return MethodResult::success(*copiedValue);
}

} // namespace quorvalin
