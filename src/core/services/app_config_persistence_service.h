#pragma once

#include <QCoroTask>

#include <functional>
#include <memory>

namespace quorvalin {

class FirestoreAppConfigService;

// The company's remote application configuration as the post-sign-in work keeps it: a root
// user's device completes the missing recommended versions from the minimums. One instance,
// owned by the repository registry.
class AppConfigPersistenceService {
public:
    // Empty members take the process-wide ones; the cloud service is made on first use.
    struct Dependencies {
        std::shared_ptr<const FirestoreAppConfigService> cloud;
        std::function<bool()> isCloudAvailable;
    };

    AppConfigPersistenceService();
    explicit AppConfigPersistenceService(Dependencies dependencies);
    ~AppConfigPersistenceService();

    // For the root user, saves the configuration with every platform's missing recommended
    // version set to its minimum. Nothing with the cloud off; every failure (a connectivity
    // block too) is dropped.
    QCoro::Task<void> syncMinRequiredVersionForUser(bool isRootUser);

private:
    // A StateError while the cloud is not available.
    const FirestoreAppConfigService &cloud();
    QCoro::Task<void> backfillRecommended(bool isRootUser);

    Dependencies m_dependencies;
};

} // namespace quorvalin
