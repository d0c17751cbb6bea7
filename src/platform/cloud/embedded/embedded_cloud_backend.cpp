/*
 * Puts the public face of the embedded backend over one shared engine, to which nearly every call
 * is forwarded. Opening builds the engine, waits until it is open and only then wraps it. Client
 * handles share the engine, so it can outlive the backend, whose destructor stops just the server
 * side. Sealing a secret is the exception: it works from a key file alone.
 */
#include "platform/cloud/embedded/embedded_cloud_backend.h"

#include "platform/cloud/embedded/embedded_cloud_database.h"
#include "platform/cloud/embedded/embedded_cloud_engine.h"
#include "platform/cloud/embedded/listener_hub.h"
#include "platform/cloud/security/cloud_secret_cipher.h"
#include "platform/cloud/security/cloud_secret_key.h"
#include "platform/cloud/server/cloud_server_module.h"

namespace quorvalin {

QCoro::Task<std::shared_ptr<EmbeddedCloudBackend>> EmbeddedCloudBackend::open(QString filePath, QString secretKeyPath,
                                                                               std::shared_ptr<const CloudServerModule> module)
{
    // An empty module replaces a null one, so the engine and the commit writer can dereference it
    // without a check.
    if (!module)
        module = std::make_shared<const CloudServerModule>();
    auto engine = std::make_shared<EmbeddedCloudEngine>(std::move(filePath), std::move(module));
    auto opening = engine->open(std::move(secretKeyPath));
    // A failed open throws here, so a backend never exists around an engine that did not open.
    co_await opening;
    co_return std::make_shared<EmbeddedCloudBackend>(std::move(engine));
}

EmbeddedCloudBackend::EmbeddedCloudBackend(std::shared_ptr<EmbeddedCloudEngine> engine) : m_engine(std::move(engine)) {}

EmbeddedCloudBackend::~EmbeddedCloudBackend()
{
    // The server side goes with the backend, even while handles keep the engine.
    m_engine->stopServerSide();
}

std::shared_ptr<CloudDatabase> EmbeddedCloudBackend::connect(CloudCredentialsSource credentials)
{
    return std::make_shared<EmbeddedCloudDatabase>(m_engine, EmbeddedIdentity{std::move(credentials), false});
}

std::shared_ptr<CloudDatabase> EmbeddedCloudBackend::administrator()
{
    return m_engine->administrator();
}

CloudFaultInjector &EmbeddedCloudBackend::faults()
{
    return m_engine->faults();
}

QString EmbeddedCloudBackend::filePath() const
{
    return m_engine->filePath();
}

QCoro::Task<QString> EmbeddedCloudBackend::integrityCheck()
{
    // Holding the engine locally keeps its writer alive until the check ends, even if the backend
    // is destroyed meanwhile.
    auto engine = m_engine;
    try {
        auto checking = engine->writer().integrityCheck();
        QString answer = co_await checking;
        // Only a CloudException becomes an answer; other exceptions still reach the caller.
        co_return answer;
    } catch (const CloudException &error) {
        // The check answers what it found; a file it cannot read is such an answer.
        co_return QString::fromUtf8(error.what());
    }
}

bool EmbeddedCloudBackend::isTriggerWorkUnderWay() const
{
    return m_engine->isServerSideBusy();
}

void EmbeddedCloudBackend::checkForExternalChanges()
{
    m_engine->listeners()->poll();
}

bool EmbeddedCloudBackend::areListenersSettled() const
{
    return m_engine->listeners()->isSettled();
}

std::optional<QString> EmbeddedCloudBackend::openSecret(const QByteArray &sealed) const
{
    return m_engine->cipher().openText(sealed);
}

QByteArray EmbeddedCloudBackend::sealSecret(const QString &keyPath, const QString &plain)
{
    // A key created here stays at that path, so a database first opened with it later can open
    // what was sealed before the database existed.
    return CloudSecretCipher::sealText(CloudSecretKey::loadOrCreate(keyPath), plain);
}

} // namespace quorvalin
