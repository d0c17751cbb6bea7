#pragma once

#include "platform/cloud/cloud_caller.h"
#include "platform/cloud/cloud_database.h"

#include <functional>
#include <memory>

namespace quorvalin {

class CloudFaultInjector;
class CloudFunctionRegistry;
class CloudSecretFields;
class CloudTriggerRegistry;

// The cloud database in one SQLite file, opened in this process: a facade over its parts.
//
// Reads (get, query, transaction reads, listener evaluation) go through the CheckedReader on the
// UI thread's own connection; commits go through the CommitWriter's thread and connection, so the
// fsync of a commit never holds up the UI. WAL lets the reads go on while a commit is written.
// After a commit the ListenerHub brings the listeners up to date and the triggers start.
//
// Several views can share one engine, each with its own caller: the application's view asks the
// caller provider (set by the authentication layer) for every request; administratorView() is
// the server side's.
class EmbeddedCloudDatabase : public CloudDatabase {
public:
    using CallerProvider = std::function<CloudCaller()>;
    static constexpr int kMaxTransactionAttempts = 5;

    // Opens or creates the file and migrates its schema; fails with CloudException
    // ("unavailable" for a file that cannot be opened or stays locked, "failed-precondition"
    // for a damaged file or one of a newer schema, and for a secret key file that cannot be read
    // or created, has the wrong size or is not the key the file's secrets were sealed with).
    // The key file is created when missing (CloudSecretKey::defaultPath() for the installation).
    static QCoro::Task<std::shared_ptr<EmbeddedCloudDatabase>> open(QString filePath, QString secretKeyPath);
    ~EmbeddedCloudDatabase() override;

    QCoro::Task<CloudDocumentSnapshot> get(QString documentPath, CloudSource source = CloudSource::Default) override;
    QCoro::Task<CloudQuerySnapshot> query(CloudQuery query, CloudSource source = CloudSource::Default) override;
    QCoro::Task<void> commit(CloudWriteBatch batch) override;
    QCoro::Task<void> runTransaction(TransactionBody body) override;
    CloudListenerRegistration listen(const QString &documentPath, DocumentListener onSnapshot, ErrorListener onError = {}) override;
    CloudListenerRegistration listen(const CloudQuery &query, QueryListener onSnapshot, ErrorListener onError = {}) override;
    QCoro::Task<void> probeReachability() override;
    QCoro::Task<CloudMap> call(QString functionName, CloudMap data) override;

    // The default provider answers an unauthenticated caller. Listeners of this view follow a
    // change of provider at their next evaluation.
    void setCallerProvider(CallerProvider provider);
    CloudCaller currentCaller() const;
    std::shared_ptr<EmbeddedCloudDatabase> administratorView() const;

    CloudFunctionRegistry &functions();
    CloudTriggerRegistry &triggers();
    // Text fields sealed at rest: every write seals them, every allowed read opens them, and
    // queries may not filter or order by them.
    CloudSecretFields &secretFields();
    CloudFaultInjector &faults();
    QString filePath() const;
    // "ok" for a sound file; runs on the writer thread.
    QCoro::Task<QString> integrityCheck();
    // Looks for commits of other processes now instead of at the next poll.
    void checkForExternalChanges();

    class Engine;

private:
    struct PrivateTag {};

public:
    EmbeddedCloudDatabase(PrivateTag, std::shared_ptr<Engine> engine, std::shared_ptr<CallerProvider> caller);

private:
    std::shared_ptr<Engine> m_engine;
    std::shared_ptr<CallerProvider> m_caller;
};

} // namespace quorvalin
