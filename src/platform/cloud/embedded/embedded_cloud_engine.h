#pragma once

#include "platform/cloud/cloud_caller.h"
#include "platform/cloud/embedded/cloud_fault_injector.h"
#include "platform/cloud/embedded/commit_writer.h"

#include <QCoroTask>

#include <memory>
#include <vector>

namespace quorvalin {

class AuthAccountStore;
class CheckedReader;
class CloudAccountAdministration;
class CloudDatabase;
class CloudSecretCipher;
class CloudServerModule;
class ListenerHub;
class QueryReader;
class TriggerOutbox;

// What the handles of one database file share: its reader, writer and listeners, the server
// module it runs, and the test faults.
//
// Queries and listener evaluations go through the QueryReader's thread and connection; the other
// reads (get, transaction reads) through the CheckedReader on the UI thread's own connection; commits
// through the CommitWriter's thread and connection, so the fsync of a commit never holds up the
// UI. WAL lets the reads go on while a commit is written.
// After a commit the ListenerHub brings the listeners up to date and the TriggerOutbox runs the
// trigger events the commit added.
class EmbeddedCloudEngine : public std::enable_shared_from_this<EmbeddedCloudEngine> {
public:
    EmbeddedCloudEngine(QString filePath, std::shared_ptr<const CloudServerModule> module);
    ~EmbeddedCloudEngine();

    // Opens the file on the writer thread, then the reader and the listeners, and starts the
    // trigger events left pending.
    QCoro::Task<void> open(QString secretKeyPath);

    // Validates, injects faults, commits on the writer thread, then tells listeners and
    // triggers. Returns false when a read stamp no longer held (nothing was written). A commit id
    // applied before answers true and writes nothing, and listeners and triggers hear nothing.
    QCoro::Task<bool> commitWrites(std::vector<CloudWrite> writes, CloudCaller caller, std::vector<ReadStamp> reads, QString commitId,
                                   std::vector<QueryReadStamp> queryReads = {});

    // Ends the server side here: trigger handlers no longer run in this process, and the events
    // of later commits wait in the outbox for another backend. Handles go on working.
    void stopServerSide();
    // Whether trigger handlers or outbox work of this engine are under way.
    bool isServerSideBusy() const;

    // A handle with administrator rights, for the server side's handlers.
    std::shared_ptr<CloudDatabase> administrator();
    // The accounts of the file as that holder may manage them (only an administrator may).
    std::shared_ptr<CloudAccountAdministration> accountAdministration(const CloudCaller &holder);

    const QString &filePath() const { return m_filePath; }
    const CloudServerModule &module() const { return *m_module; }
    CheckedReader &reader() { return *m_reader; }
    QueryReader &queryReader() { return *m_queryReader; }
    const std::shared_ptr<ListenerHub> &listeners() const { return m_listeners; }
    CommitWriter &writer() { return m_writer; }
    // The installation's key, as the secrets of the file are sealed with it.
    const CloudSecretCipher &cipher() const { return *m_cipher; }
    CloudFaultInjector &faults() { return m_faults; }

private:
    QString m_filePath;
    std::shared_ptr<const CloudServerModule> m_module;
    CommitWriter m_writer;
    std::shared_ptr<const CloudSecretCipher> m_cipher;
    std::unique_ptr<CheckedReader> m_reader;
    std::unique_ptr<QueryReader> m_queryReader;
    std::shared_ptr<ListenerHub> m_listeners;
    std::unique_ptr<TriggerOutbox> m_outbox;
    CloudFaultInjector m_faults;
    std::shared_ptr<AuthAccountStore> m_accounts; // made at the first administration
};

} // namespace quorvalin
