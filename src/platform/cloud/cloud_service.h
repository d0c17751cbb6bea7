#pragma once

#include "platform/cloud/cloud_configuration.h"
#include "platform/cloud/embedded_cloud_database.h"

#include <QCoroTask>

#include <memory>

namespace quorvalin {

// The process-wide cloud layer: reads the installation's configuration and opens the database.
// When the configuration switches it off, or the file cannot be created, is locked or is damaged,
// the application runs local-only: database() is null and one debug line says why. The time
// limit of start-up belongs to the caller, which awaits start().
class CloudService {
public:
    static CloudService &instance();
    static void resetInstanceForTests();

    // True when the database is open. Later calls answer the first call's result.
    QCoro::Task<bool> start();
    QCoro::Task<bool> start(CloudConfiguration configuration);

    bool isAvailable() const { return bool(m_database); }
    std::shared_ptr<CloudDatabase> database() const { return m_database; }
    std::shared_ptr<EmbeddedCloudDatabase> embeddedDatabase() const { return m_database; }
    const QString &localOnlyReason() const { return m_localOnlyReason; }

    // Who is signed in; the authentication layer sets it. Kept for a database opened later.
    void setCallerProvider(EmbeddedCloudDatabase::CallerProvider provider);

private:
    bool m_started = false;
    std::shared_ptr<EmbeddedCloudDatabase> m_database;
    EmbeddedCloudDatabase::CallerProvider m_callerProvider;
    QString m_localOnlyReason;
};

} // namespace quorvalin
