/*
 * Compares the installed version with the minimum in the company's cloud configuration and hands
 * the result to the post-sign-in work as four free coroutines. registerPostGateSteps() stores
 * those coroutines in the steps object; two of them go through the shared gate, which is built on
 * first use. Building it demands a cloud database, so these two ask isCloudAvailable() before they
 * touch instance(). A decision runs from shouldBlockUser() through isUpdateRequired() to the cloud
 * service's minimum and the version comparison.
 */
#include "core/services/app_version_gate_service.h"

#include "core/app/app_repository_registry.h"
#include "core/firebase/firebase_bootstrap.h"
#include "core/hooks/auth_post_gate_steps.h"
#include "core/services/app_config_persistence_service.h"
#include "core/services/app_version_service.h"
#include "core/services/firestore_app_config_service.h"
#include "core/services/navigation_service.h"
#include "core/utils/app_version_compare.h"
#include "core/utils/ui_yield.h"
#include "core/utils/user_edit_policy.h"
#include "core/widgets/app_update_required_dialog.h"

#include <QQuickItem>

#include <utility>

namespace quorvalin {

namespace {

std::unique_ptr<AppVersionGateService> &sharedVersionGate()
{
    static std::unique_ptr<AppVersionGateService> service;
    return service;
}

AppVersionGateService::Dependencies withVersionGateDefaults(AppVersionGateService::Dependencies given)
{
    // A caller that supplies its own cloud service skips the database check, so such a gate can be
    // built with the cloud off.
    if (!given.cloud) {
        // Fails here while the cloud is off, as the gate cannot work without it.
        FirebaseBootstrap::requireDatabase();
        given.cloud = std::make_shared<const FirestoreAppConfigService>();
    }
    if (!given.installedVersion)
        given.installedVersion = &AppVersionService::getVersion;
    if (!given.isRootUser)
        given.isRootUser = [](const AppUser &user) { return UserEditPolicy::isRootUser(user); };
    return given;
}

QCoro::Task<void> syncMinRequiredVersionStep(bool isRootUser)
{
    if (!FirebaseBootstrap::isCloudAvailable())
        co_return;
    auto syncing = AppRepositoryRegistry::appConfig().syncMinRequiredVersionForUser(isRootUser);
    co_await syncing;
}

QCoro::Task<bool> shouldBlockUserStep(std::optional<AppUser> member)
{
    // Must come before instance(), which would otherwise throw from withVersionGateDefaults()
    // instead of letting the user pass.
    if (!FirebaseBootstrap::isCloudAvailable())
        co_return false;
    auto asking = AppVersionGateService::instance().shouldBlockUser(std::move(member));
    const bool blocked = co_await asking;
    co_return blocked;
}

// Up to three tries to find the root navigator shown in a window, one frame apart.
QCoro::Task<void> showUpdateRequiredDialogStep()
{
    // The navigator is looked up anew on each pass, with a yield to the UI after a miss so that
    // the window can mount it. After a third miss the coroutine completes normally, without a
    // dialog.
    for (int tries = 0; tries < 3; ++tries) {
        if (QQuickItem *navigator = NavigationService::instance().mountedNavigator()) {
            auto showing = AppUpdateRequiredDialog::show(navigator);
            co_await showing;
            co_return;
        }
        auto waiting = yieldToUi();
        co_await waiting;
    }
}

QCoro::Task<void> maybeShowOptionalUpdateDialogStep()
{
    if (!FirebaseBootstrap::isCloudAvailable())
        co_return;
    auto asking = AppVersionGateService::instance().optionalUpdateRecommendedVersion();
    const std::optional<QString> recommended = co_await asking;
    // Optional updates are switched off: there is never a version to offer.
    Q_UNUSED(recommended);
}

} // namespace

AppVersionGateService &AppVersionGateService::instance()
{
    std::unique_ptr<AppVersionGateService> &service = sharedVersionGate();
    // If the constructor throws, the pointer stays empty and the next call tries again.
    if (!service)
        service = std::make_unique<AppVersionGateService>(Dependencies{});
    return *service;
}

void AppVersionGateService::resetInstanceForTests()
{
    // Destroys the gate, so a reference obtained from instance() earlier must not be used
    // afterwards.
    sharedVersionGate().reset();
}

AppVersionGateService::AppVersionGateService(Dependencies dependencies)
    : m_dependencies(withVersionGateDefaults(std::move(dependencies)))
{
}

QCoro::Task<bool> AppVersionGateService::isUpdateRequired() const
{
    auto fetching = m_dependencies.cloud->fetchMinRequiredVersion(kPlatformKey);
    const std::optional<QString> minimum = co_await fetching;
    // No configuration or a blank minimum sets no limit. With a minimum of 1.4.0, an installed
    // 1.4.0 passes and 1.3.9 requires the update.
    if (!minimum || minimum->trimmed().isEmpty())
        co_return false;
    co_return !AppVersionCompare::isAtLeast(m_dependencies.installedVersion(), *minimum);
}

QCoro::Task<bool> AppVersionGateService::shouldBlockUser(std::optional<AppUser> user) const
{
    // Tested before the fetch, so a root user passes without a cloud read and even when that read
    // would fail. An empty user goes on to the version check.
    if (user && m_dependencies.isRootUser(*user))
        co_return false;
    auto checking = isUpdateRequired();
    const bool required = co_await checking;
    co_return required;
}

QCoro::Task<std::optional<QString>> AppVersionGateService::optionalUpdateRecommendedVersion() const
{
    co_return std::nullopt;
}

void AppVersionGateService::registerPostGateSteps(AuthPostGateSteps &steps)
{
    // The steps are plain function pointers that find the gate only when they run, so registering
    // them needs no cloud.
    steps.syncMinRequiredVersion = &syncMinRequiredVersionStep;
    steps.shouldBlockUser = &shouldBlockUserStep;
    steps.showUpdateRequiredDialog = &showUpdateRequiredDialogStep;
    steps.maybeShowOptionalUpdateDialog = &maybeShowOptionalUpdateDialogStep;
}

} // namespace quorvalin
