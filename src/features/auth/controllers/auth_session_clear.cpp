// AuthController: taking the session down, and the way back to the sign-in page.

#include "features/auth/controllers/auth_controller.h"

#include "core/hooks/auth_session_hooks.h"
#include "core/services/company_context.h"
#include "core/services/navigation_service.h"
#include "core/services/organization_settings_persistence_service.h"
#include "core/stores/app_settings.h"
#include "core/utils/ui_yield.h"
#include "features/auth/controllers/auth_post_gate_controller.h"
#include "platform/errors/attempt.h"

#include <vector>

namespace quorvalin {

namespace {

// Three lookups with a yield between them, so at most two turns are given to the UI.
constexpr int kAuthNavigatorAttempts = 3;

} // namespace

// The hook is taken by value, so the closure stays in this coroutine's frame until its task has
// finished. An unset hook does nothing.
QCoro::Task<void> AuthController::runHook(std::function<QCoro::Task<void>()> hook)
{
    if (!hook)
        co_return;
    auto running = hook();
    co_await running;
}

QCoro::Task<void> AuthController::resetListControllers()
{
    const AuthSessionHooks &registered = hooks();
    // Started together, then awaited; the hooks are copies, so each closure outlives its task.
    const std::vector<std::function<QCoro::Task<void>()>> resets = {
        registered.resetOffersList, registered.resetOrdersList, registered.resetAssemblyPlan,
        registered.resetUsersAdministration, registered.resetNotificationPreferencesSummary};
    std::vector<QCoro::Task<Attempt<void>>> running;
    for (const auto &reset : resets) {
        if (reset)
            running.push_back(attempt(reset()));
    }
    // Every started reset is awaited even after one has failed. The failure kept is the first in
    // list order, not in time: if orders and users both fail, the orders failure is rethrown.
    std::exception_ptr firstFailure;
    for (QCoro::Task<Attempt<void>> &resetting : running) {
        const Attempt<void> reset = co_await resetting;
        if (reset.failure && !firstFailure)
            firstFailure = reset.failure;
    }
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

// Stops the sources of new data and work before it removes the member. The steps are awaited one
// after another, so each begins only once the one before it has finished.
QCoro::Task<void> AuthController::clearSession()
{
    auto stopping = organizationSettings().stopRemoteSync();
    co_await stopping;
    // Raises the post-gate generation, so a job still running stops at its next step instead of
    // working on a session being taken down.
    postGate().reset();
    auto push = runHook(hooks().resetPushNotifications);
    co_await push;
    auto inbox = runHook(hooks().stopDesktopInbox);
    co_await inbox;
    auto connectivity = runHook(hooks().forgetConnectivityVerification);
    co_await connectivity;
    auto lists = resetListControllers();
    co_await lists;
    auto templates = runHook(hooks().stopConfiguratorTemplatesWatch);
    co_await templates;
    // The member is removed only after the hooks above have finished, so they still run with it in
    // place.
    setCurrentUser(std::nullopt);
    auto flagging = settings().setIsManager(false);
    co_await flagging;
    auto forgetting = companyContext().clear();
    co_await forgetting;
}

// The generation is checked once, on entry. A clear that has begun runs to its end, even if a
// newer transition starts meanwhile.
QCoro::Task<void> AuthController::clearSessionIfCurrent(quint64 generation)
{
    if (!isCurrent(generation))
        co_return;
    auto clearing = clearSession();
    co_await clearing;
}

QCoro::Task<void> AuthController::navigateToLogin()
{
    QObject *navigator = nullptr;
    for (int attemptIndex = 0; attemptIndex < kAuthNavigatorAttempts && !navigator; ++attemptIndex) {
        navigator = NavigationService::instance().navigator();
        // No yield follows the last failed lookup, since nothing would look again.
        if (!navigator && attemptIndex + 1 < kAuthNavigatorAttempts) {
            auto yielding = yieldToUi();
            co_await yielding;
        }
    }
    // The copy keeps the hook's closure alive while the page is opening. Without a navigator or a
    // hook the method ends quietly.
    const auto openLoginPage = hooks().openLoginPage;
    if (!navigator || !openLoginPage)
        co_return;
    auto opening = openLoginPage(navigator);
    co_await opening;
}

} // namespace quorvalin
