#pragma once

#include "features/auth/models/app_user.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace quorvalin {

class AuthPostGateSteps;
class FirestoreAppConfigService;

// Decides whether the installed version may still be used by the signed-in company: its
// minimum version for this platform (the key "linux" on this desktop) must not be above the
// installed one. The root user is never blocked.
class AppVersionGateService {
public:
    // The platform key this build reads in the company's configuration.
    static inline const QString kPlatformKey = QStringLiteral("linux");

    // Empty members take the process-wide ones.
    struct Dependencies {
        std::shared_ptr<const FirestoreAppConfigService> cloud;
        std::function<QString()> installedVersion;
        std::function<bool(const AppUser &)> isRootUser;
    };

    // Fails with a StateError while the cloud is not available.
    static AppVersionGateService &instance();
    static void resetInstanceForTests();

    // Fails with a StateError while the cloud is not available (for the default cloud service).
    explicit AppVersionGateService(Dependencies dependencies);

    // True when the company's minimum for this platform is above the installed version. Fails
    // with FirebaseConnectivityBlockedException when the cloud cannot be reached.
    QCoro::Task<bool> isUpdateRequired() const;
    // False for the root user; otherwise isUpdateRequired(), also when nobody is given.
    QCoro::Task<bool> shouldBlockUser(std::optional<AppUser> user) const;
    // The recommended version to offer as an optional update: never one, since optional updates
    // are switched off in this application.
    QCoro::Task<std::optional<QString>> optionalUpdateRecommendedVersion() const;

    // Puts the minimum-version steps of the post-sign-in work in place: the recommended-version
    // bookkeeping, the gate and the required-update dialog. With the cloud off they do nothing.
    static void registerPostGateSteps(AuthPostGateSteps &steps);

private:
    Dependencies m_dependencies;
};

} // namespace quorvalin
