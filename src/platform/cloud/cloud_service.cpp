/*
 * Starts the cloud layer once per service and keeps its outcome. The first start marks itself as
 * begun, then branches on the configured mode: off leaves a reason, server mode connects a network
 * backend, and embedded mode opens the database file through openEmbedded(). Authentication is
 * configured before the database handle is connected, because the handle's callback asks CloudAuth
 * for credentials. Whether the service counts as available depends solely on the database handle,
 * while the connection state is tracked separately. Calls that arrive during the first start wait
 * for its closing signal.
 */
#include "platform/cloud/cloud_service.h"

#include "platform/cloud/auth/cloud_auth.h"
#include "platform/cloud/embedded/embedded_cloud_backend.h"
#include "platform/cloud/network/network_auth_backend.h"
#include "platform/cloud/network/network_cloud_backend.h"
#include "platform/cloud/security/cloud_secret_key.h"
#include "platform/files/private_files.h"
#include "platform/mail/smtp_mail_transport.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>

#include <QCoroSignal>

namespace quorvalin {

namespace {
// A function-local static is created on first use, and instance(), the exit routine and the test
// reset work on the same pointer.
std::unique_ptr<CloudService> &storage()
{
    static std::unique_ptr<CloudService> service;
    return service;
}

// The SMTP transport the configuration names, its password opened with the backend's key;
// nothing (the outbox) without one, or when the password does not open.
std::shared_ptr<MailTransport> configuredMailTransport(const CloudConfiguration &configuration, const EmbeddedCloudBackend &backend)
{
    if (!configuration.smtp)
        return nullptr;
    SmtpSettings settings = *configuration.smtp;
    if (!configuration.sealedSmtpPassword.isEmpty()) {
        // The password is stored sealed, so the backend, which holds the key, must already be open
        // here.
        const std::optional<QString> password = backend.openSecret(configuration.sealedSmtpPassword);
        if (!password) {
            qDebug().noquote() << "Cloud mail: the SMTP password in" << configuration.source
                               << "does not open with this installation's key; sign-in mail goes to the outbox";
            return nullptr;
        }
        // The opened password goes into the local copy of the settings; the configuration keeps
        // the sealed form.
        settings.password = *password;
    }
    return std::make_shared<SmtpMailTransport>(std::move(settings));
}

} // namespace

CloudService &CloudService::instance()
{
    if (!storage()) {
        storage() = std::make_unique<CloudService>();
        // Closed with the application, while its clock and threads still exist.
        if (QCoreApplication::instance())
            qAddPostRoutine([] { storage().reset(); });
    }
    return *storage();
}

void CloudService::resetInstanceForTests()
{
    // The service goes first, then the authentication instances its database callback refers to.
    storage().reset();
    CloudAuth::resetInstances();
}

QCoro::Task<bool> CloudService::start()
{
    // The configuration is read for the first call only; later calls wait for that one.
    auto starting = start(m_started ? CloudConfiguration{} : CloudConfiguration::load(), CloudAuthOptions{}, m_module);
    // The module is passed by copy, so m_module stays set after the start.
    co_return co_await std::move(starting);
}

QCoro::Task<bool> CloudService::start(CloudConfiguration configuration, CloudAuthOptions authOptions,
                                     std::shared_ptr<const CloudServerModule> module)
{
    // A second call ignores its arguments and answers for the first one. If that is still running,
    // it suspends until startFinished; if it is done, waiting would never end because the signal
    // has already been sent, hence the check of m_finished.
    if (m_started) {
        if (!m_finished) {
            auto finished = qCoro(this, &CloudService::startFinished);
            co_await finished;
        }
        co_return isAvailable();
    }
    // Set before the first suspension point, so that a call arriving while the file opens takes
    // the waiting branch above instead of opening a second backend.
    m_started = true;
    m_connectionState = ConnectionState::Connecting;
    bool connected = false;
    if (configuration.mode == CloudConfiguration::Mode::Off) {
        m_localOnlyReason = configuration.offReason;
    } else if (configuration.mode == CloudConfiguration::Mode::Server) {
        qDebug().noquote() << "Cloud server configured in" << configuration.source << "; this build cannot connect to it";
        m_backend = std::make_shared<NetworkCloudBackend>(configuration.server);
        // The server keeps the accounts: nothing about a sign-in is decided here.
        if (!authOptions.backend)
            authOptions.backend = std::make_shared<NetworkAuthBackend>();
        CloudAuth::configure(std::move(authOptions));
        // The handle exists in this mode although connected stays false, so the start reports
        // available while the state becomes Offline.
        m_database = m_backend->connect([] { return CloudAuth::instance().credentials(); });
    } else {
        auto opening = openEmbedded(std::move(configuration), std::move(authOptions), std::move(module));
        const std::optional<QString> refused = co_await opening;
        // A refusal leaves m_database null, which is what makes isAvailable() false.
        if (refused)
            m_localOnlyReason = *refused;
        connected = !refused; // the file answers as long as it is open
    }
    if (!m_database)
        qDebug().noquote() << "Cloud database unavailable, running local-only:" << m_localOnlyReason;
    m_connectionState = connected ? ConnectionState::Connected : ConnectionState::Offline;
    // Set before the signal, so that a slot calling start() from it gets the result at once
    // instead of waiting for a second signal.
    m_finished = true;
    Q_EMIT startFinished(isAvailable());
    co_return isAvailable();
}

QCoro::Task<std::optional<QString>> CloudService::openEmbedded(CloudConfiguration configuration, CloudAuthOptions authOptions,
                                                               std::shared_ptr<const CloudServerModule> module)
{
    // The folder must exist before the backend can create its file in it. Failures in this method
    // are returned as text and not thrown, and the members are still untouched at that point.
    if (!PrivateFiles::makeFolder(QFileInfo(configuration.databasePath).absolutePath()))
        co_return QStringLiteral("the folder of %1 cannot be created").arg(configuration.databasePath);
    std::shared_ptr<EmbeddedCloudBackend> backend;
    try {
        const QString keyPath = configuration.secretKeyPath.isEmpty() ? CloudSecretKey::defaultPath() : configuration.secretKeyPath;
        auto opening = EmbeddedCloudBackend::open(configuration.databasePath, keyPath, std::move(module));
        backend = co_await std::move(opening);
    } catch (const CloudException &error) {
        co_return QStringLiteral("%1 cannot be opened (%2)").arg(configuration.databasePath, QString::fromUtf8(error.what()));
    }
    authOptions.databasePath = configuration.databasePath;
    // The two mail settings have opposite precedence: a transport given by the caller wins over
    // the configured one, whereas a configured sender replaces the caller's.
    if (!authOptions.mailTransport)
        authOptions.mailTransport = configuredMailTransport(configuration, *backend);
    if (!configuration.mailSender.isEmpty())
        authOptions.mailSender = configuration.mailSender;
    CloudAuth::configure(std::move(authOptions));
    // The members are assigned after everything that can refuse, so a refused opening leaves both
    // null.
    m_backend = backend;
    m_database = backend->connect([] { return CloudAuth::instance().credentials(); });
    co_return std::nullopt;
}

} // namespace quorvalin
