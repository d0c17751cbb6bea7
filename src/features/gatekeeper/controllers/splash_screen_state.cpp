/*
 * Drives one splash screen from its first boot run to the page that replaces it. Each run is a
 * detached coroutine that asks the controller for a boot result and hands it to applyBootResult(),
 * which announces the destination, waits for the network and runs again, or keeps the blocked
 * result for the notice. The coroutines are static and reach the screen through a QPointer, so a
 * run may outlast it. The screen also tells a collaborator when the splash is visible and when it
 * is gone.
 */
#include "features/gatekeeper/controllers/splash_screen_state.h"

#include "core/utils/detached_task.h"
#include "features/gatekeeper/constants/splash_constants.h"
#include "features/gatekeeper/controllers/splash_controller.h"
#include "features/gatekeeper/utils/splash_connectivity_display.h"
#include "platform/clock/clock.h"
#include "platform/clock/time_limit.h"
#include "platform/errors/attempt.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>

#include <chrono>
#include <functional>
#include <variant>

namespace quorvalin {

namespace {

// The network wait before an automatic retry is limited here as well, so that a slow answer
// cannot hold the splash.
constexpr std::chrono::milliseconds kSplashNetworkWaitLimit{8000};

SplashScreenState::Destination splashScreenDestinationOf(SplashDestinationPage page)
{
    switch (page) {
    case SplashDestinationPage::VerifyEmail:
        return SplashScreenState::ToVerifyEmail;
    case SplashDestinationPage::Login:
        return SplashScreenState::ToLogin;
    case SplashDestinationPage::AppShell:
        return SplashScreenState::ToAppShell;
    }
    // Reached only by a value outside the enumerators, which then opens the app shell.
    return SplashScreenState::ToAppShell;
}

} // namespace

SplashScreenState::SplashScreenState(QObject *parent) : SplashScreenState(SplashController::instance(), parent) {}

// The controller is kept by reference and handed to the coroutines as a plain pointer, so it must
// outlive both this object and its runs.
SplashScreenState::SplashScreenState(SplashController &controller, QObject *parent) : QObject(parent), m_controller(controller) {}

SplashScreenState::~SplashScreenState()
{
    // Asks a manual retry that is still in its minimum hold to stop waiting.
    m_stop.request_stop();
    // After the frame that no longer shows the splash, the blocking overlay may appear.
    std::function<void(bool)> setSplashVisible = m_controller.collaborators().setSplashVisible;
    // The timer belongs to the application and the lambda owns a copy of the callback, because
    // this object no longer exists when the event loop gets there. With this object as context the
    // call would be dropped.
    if (setSplashVisible && QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [setSplashVisible] { setSplashVisible(false); });
}

QString SplashScreenState::noticeMessageKey() const
{
    if (!m_blockedResult)
        return {};
    // A blocked result without a failure reason gives an empty key, and showsNotice() then stays
    // false.
    return SplashConnectivityDisplay::messageKeyFor(m_blockedResult->failureReason()).value_or(QString());
}

void SplashScreenState::start()
{
    // The flag is never cleared: later runs go through startBootSequence() or retryBoot(), not
    // through here.
    if (m_started)
        return;
    m_started = true;
    startBootSequence();
}

void SplashScreenState::markFirstFrameShown()
{
    if (const auto &setSplashVisible = m_controller.collaborators().setSplashVisible)
        setSplashVisible(true);
}

void SplashScreenState::retryBoot()
{
    if (m_isRetrying)
        return;
    // Set before the run starts, so that a second press is ignored and the notice hides. The
    // blocked result stays in place meanwhile, unlike in an automatic retry.
    m_isRetrying = true;
    Q_EMIT stateChanged();
    DetachedTask::start(runManualRetry(QPointer<SplashScreenState>(this), &m_controller, m_stop.get_token()));
}

void SplashScreenState::startBootSequence()
{
    DetachedTask::start(runBootSequence(QPointer<SplashScreenState>(this), &m_controller));
}

QCoro::Task<void> SplashScreenState::runBootSequence(QPointer<SplashScreenState> state, SplashController *controller)
{
    auto resolving = controller->resolveBootResult();
    const SplashBootResult result = co_await resolving;
    qDebug().noquote() << kChecksCompleteLine;
    if (state)
        state->applyBootResult(result);
}

QCoro::Task<void> SplashScreenState::runNetworkWaitAndRetry(QPointer<SplashScreenState> state, SplashController *controller)
{
    auto waiting = withTimeLimit(controller->collaborators().waitForDeviceNetworkReady(), kSplashNetworkWaitLimit);
    // attempt() turns a thrown failure into a value; otherwise the exception would leave the
    // coroutine here and the next run would never start.
    auto attempting = attempt(std::move(waiting));
    // Whatever the wait answers, or if it fails, the next run checks again.
    const Attempt<std::optional<bool>> waited = co_await attempting;
    Q_UNUSED(waited);
    if (state)
        state->startBootSequence();
}

QCoro::Task<void> SplashScreenState::runManualRetry(QPointer<SplashScreenState> state, SplashController *controller, std::stop_token stop)
{
    const qint64 startedAt = Clock::instance().nowMicrosecondsSinceEpoch();
    auto resolving = controller->resolveBootResult();
    const SplashBootResult result = co_await resolving;
    // Microseconds to milliseconds. With a minimum of 1200 ms, a run of 450 ms is held for another
    // 750 ms, while one of 1500 ms leaves -300 ms and is not held.
    const qint64 elapsedMs = (Clock::instance().nowMicrosecondsSinceEpoch() - startedAt) / 1000;
    const auto remaining = SplashConstants::kManualRetryMinimum - std::chrono::milliseconds(elapsedMs);
    if (remaining > std::chrono::milliseconds::zero()) {
        auto holding = Clock::instance().sleep(remaining, stop);
        co_await holding;
    }
    // Applied after the hold, since applying a blocked result clears m_isRetrying and would end
    // the spinner early.
    if (state)
        state->applyBootResult(result);
}

void SplashScreenState::applyBootResult(const SplashBootResult &result)
{
    if (const auto *blocked = std::get_if<SplashBootConnectivityBlocked>(&result)) {
        // The count is never reset, manual retries included. With a limit of 2, the first two
        // transient failures raise it to 1 and 2 and run again; the third falls through to the
        // notice, as does a failure that is not transient.
        if (blocked->result.isTransientStartupFailure() && m_autoRetryCount < SplashConstants::kMaxAutoRetries) {
            // Raised before the call below, whose stateChanged also announces the new
            // autoRetryCount.
            ++m_autoRetryCount;
            waitForNetworkAndRetry();
            return;
        }
        // Both members change before the signal, because showsNotice() is computed from the two
        // together.
        m_blockedResult = blocked->result;
        m_isRetrying = false;
        Q_EMIT stateChanged();
        return;
    }
    const auto &destination = std::get<SplashBootDestination>(result);
    Q_EMIT destinationReady(splashScreenDestinationOf(destination.page), destination.email);
}

void SplashScreenState::waitForNetworkAndRetry()
{
    m_isRetrying = true;
    // Drops the earlier failure, so that no notice text remains during the wait.
    m_blockedResult.reset();
    Q_EMIT stateChanged();
    DetachedTask::start(runNetworkWaitAndRetry(QPointer<SplashScreenState>(this), &m_controller));
}

} // namespace quorvalin
