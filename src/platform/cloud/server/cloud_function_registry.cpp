/*
 * Finds a handler by its name and runs it as a coroutine, passing a CloudException on unchanged
 * and turning other standard exceptions into an internal failure that tells the caller only the
 * function's name.
 */
#include "platform/cloud/server/cloud_function_registry.h"

#include "platform/cloud/cloud_exception.h"

#include <QDebug>

namespace quorvalin {

QCoro::Task<CloudMap> CloudFunctionRegistry::call(QString name, CloudFunctionCall call) const
{
    const auto it = m_handlers.constFind(name);
    if (it == m_handlers.constEnd())
        throw CloudException::notFound(QStringLiteral("no callable function ") + name);
    // A copy, so the suspended coroutine keeps its handler and captures even when add() replaces
    // the entry in the hash meanwhile.
    const Handler handler = it.value();
    try {
        auto running = handler(std::move(call));
        CloudMap answer = co_await running;
        co_return answer;
    } catch (const CloudException &) {
        throw;
    } catch (const std::exception &error) {
        qDebug().noquote() << "Cloud function" << name << "failed:" << error.what();
        throw CloudException::internal(QStringLiteral("function failed: ") + name);
    }
}

} // namespace quorvalin
