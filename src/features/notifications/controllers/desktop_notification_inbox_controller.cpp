/*
 * Listens for new inbox entries of the signed-in user and shows each as a desktop notification.
 * The sign-in steps call startListening(), which prepares local notifications and then opens a
 * watch; its snapshots arrive in handleSnapshot(), which filters them and passes the rest on to be
 * shown. Stopping raises m_generation, and every start and snapshot callback carries the
 * generation it began with, so work left from an earlier session recognises itself and ends. The
 * collaborators are replaceable functions, with defaults filled in at construction.
 */
#include "features/notifications/controllers/desktop_notification_inbox_controller.h"

#include "core/hooks/auth_post_gate_steps.h"
#include "core/hooks/auth_session_hooks.h"
#include "core/services/company_context.h"
#include "core/utils/detached_task.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/notifications/services/desktop_local_notification_service.h"
#include "features/notifications/services/desktop_notification_inbox_service.h"
#include "features/notifications/services/notification_navigation_service.h"
#include "features/notifications/utils/notification_platform_policy.h"
#include "platform/clock/clock.h"
#include "platform/errors/attempt.h"

#include <QDebug>

namespace quorvalin {

namespace {

std::unique_ptr<DesktopNotificationInboxController> &sharedInboxController()
{
    static std::unique_ptr<DesktopNotificationInboxController> controller;
    return controller;
}

QCoro::Task<void> ensureLocalNotificationsInitialized()
{
    auto initializing = DesktopLocalNotificationService::instance().ensureInitialized();
    co_await initializing;
}

QCoro::Task<void> showInboxNotification(DesktopInboxNotification notification)
{
    auto showing = DesktopLocalNotificationService::instance().showNotification(std::move(notification));
    co_await showing;
}

QCoro::Task<void> processPendingNavigation()
{
    auto replaying = NotificationNavigationService::instance().processPendingIfNeeded();
    co_await replaying;
}

// Fills only the functions left unset, so a test can replace a single one, and the other methods
// call them without checking for null.
DesktopNotificationInboxDependencies withInboxDefaults(DesktopNotificationInboxDependencies given)
{
    if (!given.isDesktopInboxSupported)
        given.isDesktopInboxSupported = &NotificationPlatformPolicy::isDesktopInboxSupported;
    if (!given.currentUser)
        given.currentUser = [] { return AuthController::instance().currentUser(); };
    if (!given.companyId)
        given.companyId = [] { return CompanyContext::instance().companyId(); };
    if (!given.ensureInitialized)
        given.ensureInitialized = &ensureLocalNotificationsInitialized;
    // Detached, so that handling a snapshot does not wait for the notification to appear.
    if (!given.show)
        given.show = [](DesktopInboxNotification notification) { DetachedTask::start(showInboxNotification(std::move(notification))); };
    if (!given.watch)
        given.watch = &DesktopNotificationInboxService::watchNewEntries;
    if (!given.processPending)
        given.processPending = &processPendingNavigation;
    return given;
}

} // namespace

DesktopNotificationInboxController &DesktopNotificationInboxController::instance()
{
    std::unique_ptr<DesktopNotificationInboxController> &controller = sharedInboxController();
    if (!controller)
        controller = std::make_unique<DesktopNotificationInboxController>();
    return *controller;
}

void DesktopNotificationInboxController::setInstanceForTests(std::unique_ptr<DesktopNotificationInboxController> controller)
{
    // A null pointer makes the next instance() call build a controller with the default
    // dependencies.
    sharedInboxController() = std::move(controller);
}

// The hooks look up instance() when they run, not when they are registered, so a controller put in
// place later is the one they use.
void DesktopNotificationInboxController::registerHooks(AuthPostGateSteps &steps, AuthSessionHooks &hooks)
{
    steps.startDesktopInbox = []() -> QCoro::Task<void> {
        auto starting = instance().startListening();
        co_await starting;
    };
    steps.replayHeldNotificationClick = []() -> QCoro::Task<void> {
        auto replaying = instance().replayHeldClick();
        co_await replaying;
    };
    hooks.stopDesktopInbox = []() -> QCoro::Task<void> {
        instance().stopListening();
        co_return;
    };
}

DesktopNotificationInboxController::DesktopNotificationInboxController()
    : DesktopNotificationInboxController(DesktopNotificationInboxDependencies{})
{
}

DesktopNotificationInboxController::DesktopNotificationInboxController(DesktopNotificationInboxDependencies dependencies)
    : m_dependencies(withInboxDefaults(std::move(dependencies)))
{
}

QCoro::Task<void> DesktopNotificationInboxController::startListening()
{
    // Without support, a user or a company there is nothing to listen to. The last two conditions
    // make repeated calls harmless while a start is under way or a watch is active.
    if (!m_dependencies.isDesktopInboxSupported() || !m_dependencies.currentUser() || m_dependencies.companyId().isEmpty()
        || m_starting || m_subscription.isActive())
        co_return;
    m_starting = true;
    const quint64 generation = m_generation;
    // A failure ends here with a log line and does not reach the sign-in steps that await this.
    auto starting = attempt(start(generation));
    const Attempt<void> started = co_await starting;
    if (started.failure)
        qDebug().noquote() << "Desktop notification inbox did not start; the next sign-in tries again.";
    // A stop meanwhile has cleared the flag already, and a newer start may own it now.
    if (generation == m_generation)
        m_starting = false;
}

QCoro::Task<void> DesktopNotificationInboxController::start(quint64 generation)
{
    const std::optional<AppUser> user = m_dependencies.currentUser();
    if (!user || user->id().isEmpty())
        co_return;
    const QString userId = user->id();

    // A local copy keeps the function, and whatever it captured, alive in this frame while its
    // task is suspended.
    const auto initialize = m_dependencies.ensureInitialized;
    auto initializing = initialize();
    co_await initializing;
    // Checked after each wait, because a stop or a sign-out may have happened during it.
    if (generation != m_generation)
        co_return;

    // Taken once initialization is over, so the time spent on it lies before the start of the
    // watch.
    const CloudTimestamp startTime(Clock::instance().nowMicrosecondsSinceEpoch());
    // Emptied before the watch opens, since its first snapshot may arrive before the registration
    // is returned.
    m_shownIds.clear();
    const auto watch = m_dependencies.watch;
    // The callback carries this start's generation, not the current one, which is how
    // handleSnapshot() tells a stale watch from the live one.
    auto watching = watch(startTime, userId, [this, generation](const CloudQuerySnapshot &snapshot) { handleSnapshot(generation, snapshot); });
    CloudListenerRegistration subscription = co_await watching;
    // Stopped while the guard or the paths were checked: the registration goes with this frame.
    if (generation != m_generation)
        co_return;
    // From here on stopListening() can end the watch, and startListening() sees it as active.
    m_subscription = std::move(subscription);
}

void DesktopNotificationInboxController::stopListening()
{
    // Raised first, so that a start still waiting, or a snapshot delivered while the watch is
    // being removed, already counts as outdated.
    ++m_generation;
    m_subscription.remove();
    m_shownIds.clear();
    // Lets a new start begin at once, without waiting for the stopped one to notice.
    m_starting = false;
}

QCoro::Task<void> DesktopNotificationInboxController::replayHeldClick()
{
    // A start under way counts too; with neither a watch nor a start, the held click is left
    // alone.
    if (!m_subscription.isActive() && !m_starting)
        co_return;
    const auto replay = m_dependencies.processPending;
    auto replaying = attempt(replay());
    const Attempt<void> replayed = co_await replaying;
    // A refused lookup (the connectivity overlay is up) ends the replay; nothing else to tell.
    if (replayed.failure)
        qDebug().noquote() << "Held notification click not opened.";
}

void DesktopNotificationInboxController::handleSnapshot(quint64 generation, const CloudQuerySnapshot &snapshot)
{
    if (generation != m_generation)
        return;
    for (const CloudDocumentChange &change : snapshot.changes) {
        // Changes to entries already in the inbox, and removals, raise no notification.
        if (change.type != CloudDocumentChange::Type::Added)
            continue;
        const QString &id = change.document.id;
        // The same entry can be reported as added more than once; the set keeps it to one
        // notification per listening session.
        if (m_shownIds.contains(id))
            continue;
        std::optional<DesktopInboxNotification> notification = DesktopNotificationInboxService::parseDocument(change.document);
        // An entry that cannot be parsed is not recorded, so it is tried again if it is later
        // reported as added.
        if (!notification)
            continue;
        // Recorded before it is shown, so an entry counts as shown even if displaying it fails.
        m_shownIds.insert(id);
        m_dependencies.show(std::move(*notification));
    }
}

} // namespace quorvalin
