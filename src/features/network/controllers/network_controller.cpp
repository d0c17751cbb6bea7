/*
 * Holds the process-wide connectivity state and keeps it current. Network changes, the application
 * becoming active and the overlay's retry all run a check, and its result goes through
 * applyCheckResult(), which updates the published properties in one group and restarts the lists
 * when a block has ended. Whether the overlay shows is a binding over those properties and the
 * splash flag, so no code sets it directly. bind() has to be called before outside events trigger
 * checks.
 */
#include "features/network/controllers/network_controller.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/services/connectivity_service.h"
#include "core/utils/detached_task.h"
#include "features/network/services/connectivity_refresh_coordinator.h"
#include "platform/clock/clock.h"
#include "platform/errors/attempt.h"
#include "platform/network/device_network_monitor.h"

#include <QGuiApplication>
#include <QJSEngine>

#include <memory>

namespace quorvalin {

namespace {

// One holder for instance() and resetInstanceForTests(): once it is emptied, the next instance()
// call builds a new controller.
std::unique_ptr<NetworkController> &sharedNetworkController()
{
    static std::unique_ptr<NetworkController> controller;
    return controller;
}

// The returned result can be dropped, because checkNow() has already published it.
QCoro::Task<void> checkNowAndForget()
{
    auto checking = NetworkController::instance().checkNow();
    co_await checking;
}

QCoro::Task<void> refreshListsAfterBlock()
{
    auto refreshing = ConnectivityRefreshCoordinator::refreshFirebaseBackedLists();
    co_await refreshing;
}

} // namespace

NetworkController &NetworkController::instance()
{
    std::unique_ptr<NetworkController> &controller = sharedNetworkController();
    if (!controller)
        controller.reset(new NetworkController());
    return *controller;
}

NetworkController *NetworkController::create(QQmlEngine *, QJSEngine *)
{
    NetworkController *controller = &instance();
    // The unique_ptr owns the controller; without this the QML engine could delete it as well.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

void NetworkController::resetInstanceForTests()
{
    sharedNetworkController().reset();
}

NetworkController::NetworkController()
{
    // Evaluated again whenever a property it read changes. The splash flag starts as true, so a
    // block found during the boot stays hidden until the splash is reported gone.
    m_overlayShown.setBinding([this] {
        return !m_splashVisible.value() && m_isBlocked.value() && !m_titleKey.value().isEmpty() && !m_messageKey.value().isEmpty();
    });
}

NetworkController::~NetworkController()
{
    m_stop.request_stop();
}

void NetworkController::bind()
{
    // A second connection would run two checks for each return to the foreground.
    if (!m_observesLifecycle) {
        m_observesLifecycle = true;
        if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            connect(application, &QGuiApplication::applicationStateChanged, this, &NetworkController::didChangeAppLifecycleState);
    }
    // Removes the connection of an earlier bind(), so that one change starts one check; on the
    // first call there is nothing to remove.
    disconnect(m_connectivitySubscription);
    m_connectivitySubscription = connect(&DeviceNetworkMonitor::instance(), &DeviceNetworkMonitor::connectionKindsChanged, this,
                                         [] { DetachedTask::start(checkNowAndForget()); });
}

void NetworkController::didChangeAppLifecycleState(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive)
        DetachedTask::start(checkNowAndForget());
}

void NetworkController::applyCheckResult(const ConnectivityCheckResult &result)
{
    // Read before the update overwrites it, as the refresh decision below needs the previous
    // state.
    const bool wasBlocked = m_isBlocked.value();
    // One update, so that the overlay never sees a blocked state without its texts.
    Qt::beginPropertyUpdateGroup();
    m_isBlocked = result.failureReason().has_value();
    m_isOnline = result.isOnline();
    m_failureReason = result.failureReason();
    m_titleKey = result.titleKey().value_or(QString());
    m_messageKey = result.messageKey().value_or(QString());
    Qt::endPropertyUpdateGroup();
    // A failed lookup followed by a passed check refreshes the lists; two passed checks in a row
    // do not.
    if (ConnectivityRefreshCoordinator::shouldRefreshLists(result, wasBlocked))
        DetachedTask::start(refreshListsAfterBlock());
}

QCoro::Task<ConnectivityCheckResult> NetworkController::checkNow()
{
    if (!FirebaseBootstrap::isCloudAvailable()) {
        applyCheckResult(ConnectivityCheckResult::passed());
        co_return ConnectivityCheckResult::passed();
    }
    m_isChecking = true;
    // The failure is held as a value so that m_isChecking is cleared before it is rethrown. Left
    // set, the flag would make every later retryBlockedState() return at once. A failed check
    // publishes nothing, so the last state stays.
    auto checking = attempt(ConnectivityService::check());
    const Attempt<ConnectivityCheckResult> checked = co_await checking;
    m_isChecking = false;
    if (checked.failure)
        std::rethrow_exception(checked.failure);
    applyCheckResult(*checked.value);
    co_return *checked.value;
}

QCoro::Task<void> NetworkController::retryBlockedState()
{
    // checkNow() sets the same flag, so a retry is also ignored while an ordinary check runs.
    if (m_isChecking.value())
        co_return;
    if (!FirebaseBootstrap::isCloudAvailable()) {
        applyCheckResult(ConnectivityCheckResult::passed());
        co_return;
    }
    m_isChecking = true;
    const qint64 startedAt = Clock::instance().nowMicrosecondsSinceEpoch();
    auto checking = attempt(ConnectivityService::check());
    const Attempt<ConnectivityCheckResult> checked = co_await checking;
    // Published before the hold: the state is up to date at once, and only the checking flag lasts
    // longer.
    if (checked.value)
        applyCheckResult(*checked.value);
    const auto elapsed = std::chrono::milliseconds((Clock::instance().nowMicrosecondsSinceEpoch() - startedAt) / 1000);
    // A check of 300 ms is held for another 900 ms; one of 1200 ms or more is not held. A failed
    // check is held the same way before its failure is rethrown.
    if (elapsed < kRetryMinimumChecking) {
        auto holding = Clock::instance().sleep(kRetryMinimumChecking - elapsed, m_stop.get_token());
        const bool held = co_await holding;
        if (!held)
            co_return; // the controller is going away: touch nothing of it
    }
    m_isChecking = false;
    if (checked.failure)
        std::rethrow_exception(checked.failure);
}

void NetworkController::retry()
{
    DetachedTask::start(retryBlockedState());
}

} // namespace quorvalin
