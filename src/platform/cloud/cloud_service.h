#pragma once

#include "platform/cloud/auth/cloud_auth_options.h"
#include "platform/cloud/cloud_configuration.h"
#include "platform/cloud/cloud_database.h"

#include <QCoroTask>
#include <QObject>

#include <memory>

namespace quorvalin {

//
// When the configuration switches it off, or the file cannot be created, is locked or is damaged,
// the application runs local-only: database() is null and one debug line says why. The time
// limit of start-up belongs to the caller, which awaits start().
class EmbeddedCloudBackend;
class CloudServerModule;

// The process-wide cloud layer: reads the installation's configuration and opens the backend.
// The application sees only the database handle, whose requests carry the credentials of the
// default authentication instance's sign-in.
class CloudService : public QObject {
    Q_OBJECT

public:
    static CloudService &instance();
    static void resetInstanceForTests();

    // True when the database is open. Later calls answer the first call's result, waiting for it
    // while the first call is still opening the file.
    QCoro::Task<bool> start();
    // Sign-in is set up on the same database file (authOptions.databasePath is replaced by the
    // configuration's); from then on every request carries the default instance's sign-in. The
    // server module holds the rules, functions, triggers and secret fields the features
    // registered; none: the built-in rules only.
    QCoro::Task<bool> start(CloudConfiguration configuration, CloudAuthOptions authOptions = {},
                            std::shared_ptr<const CloudServerModule> module = {});

    bool isAvailable() const { return bool(m_database); }
    std::shared_ptr<CloudDatabase> database() const { return m_database; }
    const QString &localOnlyReason() const { return m_localOnlyReason; }

Q_SIGNALS:
    void startFinished(bool available);

private:
    bool m_started = false;
    bool m_finished = false;
    std::shared_ptr<EmbeddedCloudBackend> m_backend;
    std::shared_ptr<CloudDatabase> m_database;
    QString m_localOnlyReason;
};

} // namespace quorvalin
