#pragma once

#include "platform/cloud/cloud_database.h"
#include "platform/cloud/embedded/embedded_cloud_backend.h"
#include "platform/cloud/server/cloud_server_module.h"

#include <QCoroTask>
#include <QTemporaryDir>

#include <memory>

namespace quorvalin::bench {

// An embedded cloud of a bench's own in a temporary folder, with no server side (no rules, no
// triggers: the bench runs a handler itself), seeded through the administrator handle in batches
// as full as a batch may be.
struct EmbeddedBenchCloud {
    QTemporaryDir directory;
    std::shared_ptr<EmbeddedCloudBackend> backend;
    std::shared_ptr<CloudDatabase> admin;

    EmbeddedBenchCloud()
    {
        backend = QCoro::waitFor(EmbeddedCloudBackend::open(directory.filePath(QStringLiteral("cloud.sqlite")),
                                                            directory.filePath(QStringLiteral("cloud-secret.key")),
                                                            std::make_shared<CloudServerModule>()));
        admin = backend->administrator();
    }

    void seed(const QString &path, const CloudMap &data)
    {
        m_seed.set(path, data);
        if (m_seed.size() >= CloudWriteBatch::kMaxWrites)
            commitSeed();
    }
    void commitSeed()
    {
        QCoro::waitFor(admin->commit(m_seed));
        m_seed = CloudWriteBatch();
    }

private:
    CloudWriteBatch m_seed;
};

} // namespace quorvalin::bench
