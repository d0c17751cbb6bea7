/*
 * Runs a registered handler by name and turns its failures into cloud errors.
 */
#include "platform/cloud/cloud_function_registry.h"

#include "platform/cloud/cloud_exception.h"

#include <QDebug>

namespace quorvalin {

QCoro::Task<CloudMap> CloudFunctionRegistry::call(QString name, CloudCaller caller, CloudMap data) const
{
    const auto it = m_handlers.constFind(name);
    if (it == m_handlers.constEnd())
        throw CloudException::notFound(QStringLiteral("no callable function ") + name);
    const Handler handler = it.value(); // the registry may change while the handler runs
    try {
        // The handler takes both arguments by reference; they are parameters of this coroutine, so
        // they live in its frame and stay valid while the handler is suspended.
        auto running = handler(caller, data);
        CloudMap answer = co_await running;
        co_return answer;
    } catch (const CloudException &) {
        // Passed on unchanged, so the handler's own code survives the broader catch below.
        throw;
    } catch (const std::exception &error) {
        qDebug().noquote() << "Cloud function" << name << "failed:" << error.what();
        throw CloudException::internal(QStringLiteral("function failed: ") + name);
    }
}

} // namespace quorvalin
