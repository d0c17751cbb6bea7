/*
 * Hands out database handles that refuse all work. Requests fail through the task they return,
 * while listeners have no task and get the same error later through their error callback. That
 * delivery needs a running event loop and a handle that still exists when the timer fires.
 */
#include "platform/cloud/network/network_cloud_backend.h"

#include "platform/cloud/cloud_database.h"

#include <QObject>
#include <QTimer>

namespace quorvalin {

namespace {

CloudException noServer()
{
    return CloudException::notImplemented(QStringLiteral("this build has no networked cloud backend"));
}

class NetworkCloudDatabase final : public CloudDatabase {
public:
    QCoro::Task<CloudDocumentSnapshot> get(QString, CloudSource) override
    {
        throw noServer();
        co_return CloudDocumentSnapshot{};
    }
    QCoro::Task<CloudQuerySnapshot> query(CloudQuery, CloudSource) override
    {
        throw noServer();
        co_return CloudQuerySnapshot{};
    }
    QCoro::Task<void> commit(CloudWriteBatch) override
    {
        throw noServer();
        co_return;
    }
    QCoro::Task<void> runTransaction(TransactionBody) override
    {
        throw noServer();
        co_return;
    }
    // The document listener is dropped unnamed, so no snapshot can reach it; only the error
    // callback is kept.
    CloudListenerRegistration listen(const QString &, DocumentListener, ErrorListener onError) override { return ended(std::move(onError)); }
    CloudListenerRegistration listen(const CloudQuery &, QueryListener, ErrorListener onError) override { return ended(std::move(onError)); }
    QCoro::Task<void> probeReachability() override
    {
        throw noServer();
        co_return;
    }
    QCoro::Task<CloudMap> call(QString, CloudMap) override
    {
        throw noServer();
        co_return CloudMap{};
    }

    QCoro::Task<std::vector<QString>> documentPathsUnder(QString) override
    {
        throw noServer();
        co_return std::vector<QString>{};
    }

private:
    // Listeners hear their end from the event loop, never inside the registration.
    CloudListenerRegistration ended(ErrorListener onError)
    {
        // Shared by the timer and the registration, since either may outlive the other.
        auto alive = std::make_shared<bool>(true);
        // With m_context as the timer's context object, destroying this database cancels a pending
        // notification, and onError is then not called.
        QTimer::singleShot(0, &m_context, [alive, onError = std::move(onError)] {
            // Checked when the timer fires, so a registration cancelled in the meantime stays
            // silent; an empty callback is skipped.
            if (*alive && onError)
                onError(noServer());
        });
        return CloudListenerRegistration([alive] { *alive = false; });
    }

    QObject m_context;
};

} // namespace

NetworkCloudBackend::NetworkCloudBackend(CloudConfiguration::Server server) : m_server(std::move(server)) {}

std::shared_ptr<CloudDatabase> NetworkCloudBackend::connect(CloudCredentialsSource)
{
    // Each call builds a separate database that receives neither the credentials source nor
    // m_server.
    return std::make_shared<NetworkCloudDatabase>();
}

} // namespace quorvalin
