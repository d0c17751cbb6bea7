/*
 * Keeps the pending faults in one list, in the order they were added, and spends them as
 * operations name their paths. Requests go through apply, which takes delays and failures; failNow
 * takes failures alone and takeLostAnswer lost answers alone, each leaving the other kinds in
 * place.
 */
#include "platform/cloud/embedded/cloud_fault_injector.h"

#include "platform/clock/clock.h"
#include "platform/cloud/cloud_exception.h"

namespace quorvalin {

void CloudFaultInjector::failNext(const QString &pathPrefix, const QString &code, int times)
{
    m_faults.push_back(Fault{Kind::Fail, pathPrefix, code, std::chrono::milliseconds(0), times});
}

void CloudFaultInjector::delayNext(const QString &pathPrefix, std::chrono::milliseconds delay, int times)
{
    m_faults.push_back(Fault{Kind::Delay, pathPrefix, QString(), delay, times});
}

void CloudFaultInjector::loseAnswerNext(const QString &pathPrefix, int times)
{
    m_faults.push_back(Fault{Kind::LoseAnswer, pathPrefix, QString(), std::chrono::milliseconds(0), times});
}

bool CloudFaultInjector::takeLostAnswer(const QString &path)
{
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (it->kind != Kind::LoseAnswer || !matches(it->prefix, path))
            continue;
        if (--it->remaining <= 0)
            m_faults.erase(it);
        return true;
    }
    return false;
}

bool CloudFaultInjector::matches(const QString &prefix, const QString &path)
{
    // A path equal to the prefix is accepted first, so in the last test the path is longer and the
    // index is in range. The slash keeps a/b from matching a/bc.
    return prefix.isEmpty() || path == prefix || (path.startsWith(prefix) && path.at(prefix.size()) == QLatin1Char('/'));
}

QCoro::Task<void> CloudFaultInjector::apply(QString path)
{
    std::chrono::milliseconds delay{0};
    QString failure;
    // Delays add up but one failure is taken: delays of 100 and 200 ms with two failures wait 300
    // ms, throw the first code and keep the second failure for a later call.
    for (auto it = m_faults.begin(); it != m_faults.end();) {
        if (it->kind == Kind::LoseAnswer || !matches(it->prefix, path)) {
            ++it;
            continue;
        }
        if (it->kind == Kind::Delay)
            delay += it->delay;
        else if (failure.isEmpty())
            failure = it->code;
        else {
            ++it;
            continue;
        }
        if (--it->remaining <= 0)
            it = m_faults.erase(it);
        else
            ++it;
    }
    // The uses are already spent and the results copied, so changes to the list during the wait do
    // not matter.
    if (delay.count() > 0) {
        auto sleeping = Clock::instance().sleep(delay);
        co_await sleeping;
    }
    if (!failure.isEmpty())
        throw CloudException(failure, QStringLiteral("injected fault on ") + path);
}

void CloudFaultInjector::failNow(const QString &path)
{
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (it->kind != Kind::Fail || !matches(it->prefix, path))
            continue;
        // Copied before the erase below destroys the fault that holds it.
        const QString code = it->code;
        if (--it->remaining <= 0)
            m_faults.erase(it);
        throw CloudException(code, QStringLiteral("injected fault on ") + path);
    }
}

} // namespace quorvalin
