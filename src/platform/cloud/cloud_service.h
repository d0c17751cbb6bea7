#pragma once

#include "platform/cloud/auth/cloud_auth_options.h"
#include "platform/cloud/cloud_configuration.h"
#include "platform/cloud/cloud_database.h"

#include <QCoroTask>
#include <QObject>
#include <QProperty>

#include <memory>

namespace quorvalin {

class CloudBackend;
class CloudServerModule;

// The process-wide cloud layer: reads the installation's configuration and opens the backend it
// names (embedded in this process, or the networked server). The application sees only the
// database handle, whose requests carry the credentials of the default authentication instance's
// sign-in.
//
// When the configuration switches it off or cannot be understood, or the embedded file cannot be
// created, is locked or is damaged, the application runs local-only: database() is null and one
// debug line says why. The time limit of start-up belongs to the caller, which awaits start().
class CloudService : public QObject {
    Q_OBJECT
    Q_PROPERTY(ConnectionState connectionState READ connectionState NOTIFY connectionStateChanged BINDABLE bindableConnectionState)

public:
    // Whether requests reach the backend now: Connecting while it opens (or, for a server, while
    // a connection is being made), Offline when local-only or the server cannot be reached.
    enum class ConnectionState { Connected, Connecting, Offline };
    Q_ENUM(ConnectionState)

    static CloudService &instance();
    static void resetInstanceForTests();

    // The server side the backend runs (rules, functions, triggers, secret fields): set once at
    // start-up, before the first start.
    void setServerModule(std::shared_ptr<const CloudServerModule> module) { m_module = std::move(module); }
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

    ConnectionState connectionState() const { return m_connectionState.value(); }
    QBindable<ConnectionState> bindableConnectionState() { return &m_connectionState; }

Q_SIGNALS:
    void startFinished(bool available);
    void connectionStateChanged();

private:
    // Opens the embedded file; the reason it cannot be used, or nothing.
    QCoro::Task<std::optional<QString>> openEmbedded(CloudConfiguration configuration, CloudAuthOptions authOptions,
                                                     std::shared_ptr<const CloudServerModule> module);

    bool m_started = false;
    bool m_finished = false;
    std::shared_ptr<const CloudServerModule> m_module;
    std::shared_ptr<CloudBackend> m_backend;
    std::shared_ptr<CloudDatabase> m_database;
    QString m_localOnlyReason;
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(CloudService, ConnectionState, m_connectionState, ConnectionState::Offline,
                                         &CloudService::connectionStateChanged)
};

} // namespace quorvalin
