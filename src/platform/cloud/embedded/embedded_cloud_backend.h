#pragma once

#include "platform/cloud/cloud_backend.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace quorvalin {

class CloudFaultInjector;
class CloudServerModule;
class EmbeddedCloudEngine;

// The cloud backend in one SQLite file, opened in this process, running the server module here.
// Besides the clients' handles it offers what only the server side and the tools may use: the
// administrator handle (for seeding data and for maintenance), the test faults and file checks.
class EmbeddedCloudBackend final : public CloudBackend {
public:
    // Opens or creates the file and migrates its schema; fails with CloudException
    // ("unavailable" for a file that cannot be opened or stays locked, "failed-precondition"
    // for a damaged file or one of a newer schema, and for a secret key file that cannot be read
    // or created, has the wrong size or is not the key the file's secrets were sealed with).
    // The key file is created when missing (CloudSecretKey::defaultPath() for the installation).
    // Without a module the database has only its built-in rules and no server side. Once open,
    // the trigger events left pending by this or other processes run (TriggerOutbox).
    static QCoro::Task<std::shared_ptr<EmbeddedCloudBackend>> open(QString filePath, QString secretKeyPath,
                                                                   std::shared_ptr<const CloudServerModule> module = {});
    explicit EmbeddedCloudBackend(std::shared_ptr<EmbeddedCloudEngine> engine);
    // Trigger handlers stop running in this process; handles handed out go on working, and the
    // trigger events of their commits wait for another backend.
    ~EmbeddedCloudBackend() override;

    std::shared_ptr<CloudDatabase> connect(CloudCredentialsSource credentials) override;

    // Administrator rights: the rules do not apply. Never handed to client code.
    std::shared_ptr<CloudDatabase> administrator();
    // Faults injected at the backend's door: the next requests on a path fail or wait. Listener
    // evaluations of the path use up its failures too (a listener pauses or ends by them).
    CloudFaultInjector &faults();
    QString filePath() const;
    // "ok" for a sound file; runs on the writer thread.
    QCoro::Task<QString> integrityCheck();
    // Looks for commits of other processes now instead of at the next poll.
    void checkForExternalChanges();
    // Whether no listener is being read: evaluations run on the reader thread, and a test that
    // looks at what listeners were told waits for them.
    bool areListenersSettled() const;
    // Whether trigger handlers, or the outbox's own work, are under way in this process: a test
    // waits for them to end before it closes the backend, as they hold the engine until then.
    bool isTriggerWorkUnderWay() const;

    // Secrets kept outside the documents (the SMTP password of the configuration file) are sealed
    // with the same key as the documents' secrets; only the backend holds it. Nothing when the
    // bytes are not a value sealed with this key.
    std::optional<QString> openSecret(const QByteArray &sealed) const;
    // Seals a secret with the installation's key at keyPath (made when missing), without opening
    // a database: what `quorvalin --seal-secret` prints. Fails with CloudException.
    static QByteArray sealSecret(const QString &keyPath, const QString &plain);

private:
    std::shared_ptr<EmbeddedCloudEngine> m_engine;
};

} // namespace quorvalin
