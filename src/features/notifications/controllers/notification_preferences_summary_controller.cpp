/*
 * Holds one live subscription to a user's notification preferences and publishes the latest record
 * as the summary. startWatching cancels the old subscription, asks the watch dependency for a
 * stream and opens it, after which records flow into setSummary. Calls can overlap at each wait,
 * so a call that resumes first compares its own generation with m_generation. The process-wide
 * instance is made on first use, shared with QML through create and cleared by the session hook.
 */
#include "features/notifications/controllers/notification_preferences_summary_controller.h"

#include "core/hooks/auth_session_hooks.h"
#include "core/utils/call_stack_trace.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"

#include <QDebug>
#include <QJSEngine>
#include <QPointer>

#include <memory>
#include <utility>

namespace quorvalin {

namespace {

// Returns the slot itself by reference, so instance can fill it and the test functions can empty
// or replace it.
std::unique_ptr<NotificationPreferencesSummaryController> &processSummaryController()
{
    static std::unique_ptr<NotificationPreferencesSummaryController> controller;
    return controller;
}

// Owns the subscription by value, so its cancel function lives until the cancellation ends, even
// if the controller goes meanwhile.
QCoro::Task<void> cancelTakenSubscription(std::optional<NotificationPreferencesService::Subscription> subscription)
{
    if (!subscription || !subscription->cancel)
        co_return;
    auto cancelling = subscription->cancel();
    co_await cancelling;
}

// The service lives in this frame until its watch is made.
QCoro::Task<std::optional<NotificationPreferencesService::Stream>> watchDocument(QString userId)
{
    const NotificationPreferencesService service;
    auto watching = service.watch(std::move(userId));
    std::optional<NotificationPreferencesService::Stream> stream = co_await watching;
    co_return stream;
}

QCoro::Task<void> resetProcessSummary()
{
    auto resetting = NotificationPreferencesSummaryController::instance().reset();
    co_await resetting;
}

} // namespace

void NotificationPreferencesSummaryController::registerSessionHooks(AuthSessionHooks &hooks)
{
    hooks.resetNotificationPreferencesSummary = &resetProcessSummary;
}

NotificationPreferencesSummaryController &NotificationPreferencesSummaryController::instance()
{
    std::unique_ptr<NotificationPreferencesSummaryController> &controller = processSummaryController();
    if (!controller) {
        Dependencies dependencies;
        dependencies.watch = &watchDocument;
        controller = std::make_unique<NotificationPreferencesSummaryController>(std::move(dependencies));
    }
    return *controller;
}

NotificationPreferencesSummaryController *NotificationPreferencesSummaryController::create(QQmlEngine *, QJSEngine *)
{
    NotificationPreferencesSummaryController *controller = &instance();
    // The unique_ptr in the process-wide slot owns the controller; without this the QML engine
    // could delete it as well.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

void NotificationPreferencesSummaryController::resetInstanceForTests()
{
    processSummaryController().reset();
}

void NotificationPreferencesSummaryController::replaceInstanceForTests(std::unique_ptr<NotificationPreferencesSummaryController> controller)
{
    processSummaryController() = std::move(controller);
}

NotificationPreferencesSummaryController::NotificationPreferencesSummaryController(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_dependencies(std::move(dependencies))
{
}

void NotificationPreferencesSummaryController::setSummary(std::optional<NotificationPreferences> summary)
{
    // An equal record emits nothing, so a repeated delivery does not disturb the bindings.
    if (m_summary == summary)
        return;
    m_summary = std::move(summary);
    Q_EMIT summaryChanged();
}

QCoro::Task<void> NotificationPreferencesSummaryController::cancelSubscription()
{
    // The member is emptied before the wait, so an overlapping call finds no subscription and
    // cannot cancel the same one twice.
    auto cancelling = cancelTakenSubscription(std::exchange(m_subscription, std::nullopt));
    co_await cancelling;
}

void NotificationPreferencesSummaryController::reportWatchFailure(int generation, std::exception_ptr failure)
{
    // A watch that a newer call has replaced may still report; its failure is dropped without a
    // debug line.
    if (generation != m_generation)
        return;
    qDebug().noquote() << QStringLiteral("Notification preferences watch failed: ") + failureText(failure) + QLatin1Char('\n')
            + callStackTrace();
}

QCoro::Task<void> NotificationPreferencesSummaryController::startWatching(QString userId)
{
    if (userId.isEmpty()) {
        auto resetting = reset();
        co_await resetting;
        co_return;
    }
    // Both conditions matter. While a switch from user A to user B is cancelling, m_watchedUserId
    // still holds A but the subscription is already taken, so a new call for A must start afresh.
    if (m_watchedUserId == userId && m_subscription)
        co_return;
    QPointer<NotificationPreferencesSummaryController> self(this);
    const int generation = ++m_generation;
    auto cancelling = cancelSubscription();
    co_await cancelling;
    // Checked after each wait: if this call took 5 and a newer one has moved the member to 6,
    // everything is left to the newer call.
    if (!self || generation != m_generation)
        co_return;
    // Another user's summary must not linger while the new stream is requested; the same user's
    // stays through a restart.
    if (m_watchedUserId != userId)
        setSummary(std::nullopt);
    if (!m_dependencies.watch)
        co_return;
    // A copy: the seam may be replaced while the watch is asked for.
    const auto watchOf = m_dependencies.watch;
    // A throw becomes watched.failure instead of leaving this coroutine, and the value is read
    // only when there is no failure.
    auto watching = attempt(watchOf(userId));
    const Attempt<std::optional<NotificationPreferencesService::Stream>> watched = co_await watching;
    if (!self || generation != m_generation)
        co_return;
    if (watched.failure) {
        m_watchedUserId.reset();
        reportWatchFailure(generation, watched.failure);
        co_return;
    }
    const std::optional<NotificationPreferencesService::Stream> &stream = *watched.value;
    if (!stream) {
        m_watchedUserId.reset();
        co_return;
    }
    m_watchedUserId = userId;
    // Both callbacks can outlive this call and the controller, so they hold a guarded pointer and
    // their generation by value. A late record from an old stream is ignored, and a failure leaves
    // the summary as it is.
    m_subscription = (*stream)(
        [self, generation](const NotificationPreferences &record) {
            if (self && generation == self->m_generation)
                self->setSummary(record);
        },
        [self, generation](std::exception_ptr failure) {
            if (self)
                self->reportWatchFailure(generation, failure);
        });
}

QCoro::Task<void> NotificationPreferencesSummaryController::reset()
{
    // Moved on first, so a startWatching still waiting sees another number when it resumes and
    // stops.
    ++m_generation;
    // Forgotten at once: a newer call that starts during the cancellation finds nothing of ours.
    m_watchedUserId.reset();
    setSummary(std::nullopt);
    auto cancelling = cancelSubscription();
    co_await cancelling;
}

} // namespace quorvalin
