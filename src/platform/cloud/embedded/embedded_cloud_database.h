#pragma once

#include "platform/cloud/cloud_database.h"
#include "platform/cloud/embedded/embedded_identity.h"

#include <memory>

namespace quorvalin {

class ClientDocumentCache;
class EmbeddedCloudEngine;
struct CloudCaller;

// A handle on the embedded engine for one identity: a client's, whose requests carry its
// credentials, or the server side's. Handed out by EmbeddedCloudBackend; several handles share
// one engine. A client's handle keeps its own ClientDocumentCache; the server side's has none,
// and reads from CloudSource::Cache fail there with "unavailable", as from an empty cache.
class EmbeddedCloudDatabase final : public CloudDatabase {
public:
    static constexpr int kMaxTransactionAttempts = 5;

    EmbeddedCloudDatabase(std::shared_ptr<EmbeddedCloudEngine> engine, EmbeddedIdentity identity);
    ~EmbeddedCloudDatabase() override;

    QCoro::Task<CloudDocumentSnapshot> get(QString documentPath, CloudSource source = CloudSource::Default) override;
    QCoro::Task<CloudQuerySnapshot> query(CloudQuery query, CloudSource source = CloudSource::Default) override;
    QCoro::Task<void> commit(CloudWriteBatch batch) override;
    QCoro::Task<void> runTransaction(TransactionBody body) override;
    CloudListenerRegistration listen(const QString &documentPath, DocumentListener onSnapshot, ErrorListener onError = {}) override;
    CloudListenerRegistration listen(const CloudQuery &query, QueryListener onSnapshot, ErrorListener onError = {}) override;
    QCoro::Task<void> probeReachability() override;
    QCoro::Task<CloudMap> call(QString functionName, CloudMap data) override;
    QCoro::Task<std::vector<QString>> documentPathsUnder(QString documentPath) override;

private:
    // The caller of a request made now ("unauthenticated" when the credentials no longer hold).
    CloudCaller currentCaller() const;
    CloudCaller callerFor(const CloudCredentials &credentials) const;

    std::shared_ptr<EmbeddedCloudEngine> m_engine;
    std::shared_ptr<const EmbeddedIdentity> m_identity;
    std::shared_ptr<ClientDocumentCache> m_cache; // none for the server side
};

} // namespace quorvalin
