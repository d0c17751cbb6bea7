#include "platform/cloud/cloud_service.h"

#include "platform/cloud/auth/auth_secrets.h"
#include "platform/cloud/auth/cloud_auth.h"
#include "platform/cloud/security/cloud_secret_cipher.h"
#include "platform/cloud/security/cloud_secret_key.h"
#include "platform/mail/smtp_mail_transport.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <QCoroSignal>

namespace quorvalin {

namespace {
std::unique_ptr<CloudService> &storage()
{
    static std::unique_ptr<CloudService> service;
    return service;
}
// The SMTP transport the configuration names, its password opened with the installation's key;
// nothing (the outbox) without one, or when the password does not open.
std::shared_ptr<MailTransport> configuredMailTransport(const CloudConfiguration &configuration, const QString &keyPath)
{
    if (!configuration.smtp)
        return nullptr;
    SmtpSettings settings = *configuration.smtp;
    if (!configuration.sealedSmtpPassword.isEmpty()) {
        std::optional<QString> password;
        try {
            password = CloudSecretCipher::openText(CloudSecretKey::loadOrCreate(keyPath), configuration.sealedSmtpPassword);
        } catch (const CloudException &error) {
            qDebug().noquote() << "Cloud mail: the secret key cannot be read:" << error.what();
        }
        if (!password) {
            qDebug().noquote() << "Cloud mail: the SMTP password in" << configuration.source
                               << "does not open with this installation's key; sign-in mail goes to the outbox";
            return nullptr;
        }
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
    storage().reset();
    CloudAuth::resetInstances();
}

QCoro::Task<bool> CloudService::start()
{
    // The configuration is read for the first call only; later calls wait for that one.
    auto starting = start(m_started ? CloudConfiguration{} : CloudConfiguration::load());
    co_return co_await std::move(starting);
}

QCoro::Task<bool> CloudService::start(CloudConfiguration configuration, CloudAuthOptions authOptions)
{
    if (m_started) {
        if (!m_finished) {
            auto finished = qCoro(this, &CloudService::startFinished);
            co_await finished;
        }
        co_return isAvailable();
    }
    m_started = true;
    if (configuration.mode == CloudConfiguration::Mode::Off) {
        m_localOnlyReason = configuration.offReason;
    } else if (!QDir().mkpath(QFileInfo(configuration.databasePath).absolutePath())) {
        m_localOnlyReason = QStringLiteral("the folder of %1 cannot be created").arg(configuration.databasePath);
    } else {
        try {
            const QString keyPath = configuration.secretKeyPath.isEmpty() ? CloudSecretKey::defaultPath() : configuration.secretKeyPath;
            auto opening = EmbeddedCloudDatabase::open(configuration.databasePath, keyPath);
            m_database = co_await std::move(opening);
            authOptions.databasePath = configuration.databasePath;
            if (!authOptions.mailTransport)
                authOptions.mailTransport = configuredMailTransport(configuration, keyPath);
            if (!configuration.mailSender.isEmpty())
                authOptions.mailSender = configuration.mailSender;
            CloudAuth::configure(std::move(authOptions));
            if (!m_callerProvider)
                m_callerProvider = [] {
                    const CloudAuth &auth = CloudAuth::instance();
                    const std::optional<QString> uid = auth.currentUid();
                    return uid ? CloudCaller::signedIn(*uid, AuthSecrets::tokenDigest(auth.credentials().sessionToken)) : CloudCaller::unauthenticated();
                };
            m_database->setCallerProvider(m_callerProvider);
        } catch (const CloudException &error) {
            m_localOnlyReason = QStringLiteral("%1 cannot be opened (%2)").arg(configuration.databasePath, QString::fromUtf8(error.what()));
        }
    }
    if (!m_database)
        qDebug().noquote() << "Cloud database unavailable, running local-only:" << m_localOnlyReason;
    m_finished = true;
    Q_EMIT startFinished(isAvailable());
    co_return isAvailable();
}

void CloudService::setCallerProvider(EmbeddedCloudDatabase::CallerProvider provider)
{
    m_callerProvider = provider;
    if (m_database)
        m_database->setCallerProvider(std::move(provider));
}

} // namespace quorvalin
