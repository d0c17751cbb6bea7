/*
 * Wraps another cloud database and forwards each request to it, keeping count on the way, so that
 * a test can tell reachability probes and network enablings from ordinary traffic. The figures are
 * public fields that a test reads directly, and enableFails is set by the test.
 */
#pragma once

#include "platform/clock/clock.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_exception.h"

#include <memory>
#include <vector>

namespace quorvalin::test {

// Passes the probe on to the database under it and notes when each probe and each network
// enabling happened; enabling may be made to fail.
class ProbeRecordingDatabase final : public CloudDatabase {
public:
    explicit ProbeRecordingDatabase(std::shared_ptr<CloudDatabase> inner) : m_inner(std::move(inner)) {}

    QCoro::Task<CloudDocumentSnapshot> get(QString path, CloudSource source) override
    {
        // Counted as the request is made, so one that fails later counts too.
        ++otherRequests;
        return m_inner->get(std::move(path), source);
    }
    QCoro::Task<CloudQuerySnapshot> query(CloudQuery query, CloudSource source) override
    {
        ++otherRequests;
        return m_inner->query(std::move(query), source);
    }
    QCoro::Task<void> commit(CloudWriteBatch batch) override
    {
        ++otherRequests;
        return m_inner->commit(std::move(batch));
    }
    QCoro::Task<void> runTransaction(TransactionBody body) override
    {
        ++otherRequests;
        return m_inner->runTransaction(std::move(body));
    }
    CloudListenerRegistration listen(const QString &path, DocumentListener onSnapshot, ErrorListener onError) override
    {
        // Listeners are forwarded without being counted, so otherRequests stays at 0 for code that
        // only listens.
        return m_inner->listen(path, std::move(onSnapshot), std::move(onError));
    }
    CloudListenerRegistration listen(const CloudQuery &query, QueryListener onSnapshot, ErrorListener onError) override
    {
        return m_inner->listen(query, std::move(onSnapshot), std::move(onError));
    }
    QCoro::Task<void> probeReachability() override
    {
        // Read from the process-wide clock, so under a virtual clock the gaps between entries are
        // exact. The time is that of the call, not of the probe's end.
        probeTimes.push_back(Clock::instance().nowMicrosecondsSinceEpoch());
        return m_inner->probeReachability();
    }
    QCoro::Task<void> enableNetwork() override
    {
        ++enablings;
        // The attempt is already counted, but the inner database never sees it. As this is no
        // coroutine, the exception leaves the call itself and not the awaited task.
        if (enableFails)
            throw CloudException::internal(QStringLiteral("client closed"));
        return m_inner->enableNetwork();
    }
    // Function calls are not part of otherRequests either.
    QCoro::Task<CloudMap> call(QString name, CloudMap data) override { return m_inner->call(std::move(name), std::move(data)); }

    std::vector<qint64> probeTimes;
    int enablings = 0;
    int otherRequests = 0;
    bool enableFails = false;

private:
    std::shared_ptr<CloudDatabase> m_inner;
};

} // namespace quorvalin::test
