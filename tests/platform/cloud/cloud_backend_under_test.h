#pragma once

#include "platform/cloud/cloud_database.h"
#include "platform/cloud/embedded/cloud_fault_injector.h"
#include "platform/cloud/embedded/embedded_cloud_backend.h"
#include "platform/cloud/server/cloud_server_module.h"
#include "support/coded_outcome.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace quorvalin::test {

// A backend as the cloud conformance tests reach it: client handles, an administrator handle
// for seeding, signed-in sessions, and faults injected at the backend's door (where a networked
// backend's transport will inject them). The tests use nothing else of the backend, so the same
// suite runs against every backend a factory below can open.
class CloudBackendUnderTest {
public:
    virtual ~CloudBackendUnderTest() = default;

    virtual std::shared_ptr<CloudDatabase> connect(CloudCredentialsSource credentials) = 0;
    virtual std::shared_ptr<CloudDatabase> administrator() = 0;
    // The credentials of a new open session of an account with that uid.
    virtual CloudCredentials openSession(const QString &uid) = 0;
    virtual CloudFaultInjector &faults() = 0;
    // Delivers other processes' commits to the listeners now.
    virtual void checkForExternalChanges() = 0;
    // No listener is being read or waits for its first reading.
    virtual bool areListenersSettled() const { return true; }
    // The embedded backend, for the checks that only it can answer (its file); null otherwise.
    virtual EmbeddedCloudBackend *embedded() { return nullptr; }
};

struct CloudBackendFactory {
    const char *name;
    // Opens the backend with its data in that folder (kept across reopening) and the module.
    std::function<std::unique_ptr<CloudBackendUnderTest>(const QString &folder, std::shared_ptr<const CloudServerModule>)> open;
};

// The embedded backend: one file in the folder, its secret key beside it, sessions written as the
// account store keeps them.
class EmbeddedBackendUnderTest final : public CloudBackendUnderTest {
public:
    EmbeddedBackendUnderTest(std::shared_ptr<EmbeddedCloudBackend> backend, std::function<CloudCredentials(const QString &)> openSession)
        : m_backend(std::move(backend)), m_openSession(std::move(openSession))
    {
    }

    std::shared_ptr<CloudDatabase> connect(CloudCredentialsSource credentials) override { return m_backend->connect(std::move(credentials)); }
    std::shared_ptr<CloudDatabase> administrator() override { return m_backend->administrator(); }
    CloudCredentials openSession(const QString &uid) override { return m_openSession(uid); }
    CloudFaultInjector &faults() override { return m_backend->faults(); }
    void checkForExternalChanges() override { m_backend->checkForExternalChanges(); }
    bool areListenersSettled() const override { return m_backend->areListenersSettled(); }
    EmbeddedCloudBackend *embedded() override { return m_backend.get(); }

private:
    std::shared_ptr<EmbeddedCloudBackend> m_backend;
    std::function<CloudCredentials(const QString &)> m_openSession;
};

} // namespace quorvalin::test
