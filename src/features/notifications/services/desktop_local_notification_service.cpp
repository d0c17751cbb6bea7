/*
 * Shows desktop notifications and opens the matching page when one is activated. Both public ways
 * of showing work out the title and body first and then meet in show, which initialises the
 * backend on demand and turns failures into debug lines. An activation comes back as the text
 * payload that was handed out with the notice, is decoded, and leads to raising the window and
 * navigating. The platform check, backend, window and navigation are replaceable dependencies with
 * defaults. Coroutines here use members after suspending, so the service has to outlive the calls
 * it has started.
 */
#include "features/notifications/services/desktop_local_notification_service.h"

#include "core/services/navigation_service.h"
#include "core/utils/call_stack_trace.h"
#include "core/utils/detached_task.h"
#include "features/notifications/services/notification_navigation_service.h"
#include "features/notifications/utils/notification_display_copy.h"
#include "features/notifications/utils/notification_platform_policy.h"
#include "platform/errors/attempt.h"
#include "platform/notifications/desktop_notification_exception.h"
#include "platform/notifications/freedesktop_notification_backend.h"

#include <QDBusConnection>
#include <QDebug>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QQuickItem>

namespace quorvalin {

namespace {

// A static inside the function is built on first use, which keeps it clear of the initialisation
// order of globals in other sources.
std::unique_ptr<DesktopLocalNotificationService> &sharedLocalNotificationService()
{
    static std::unique_ptr<DesktopLocalNotificationService> service;
    return service;
}

void raiseMainWindow()
{
    NavigationService::instance().raiseMountedWindow();
}

// Fills just the dependencies left empty, so the rest of the class can call them without checking.
// The session bus is asked for only when no backend was given, which lets a supplied one work
// without D-Bus.
DesktopLocalNotificationService::Dependencies withLocalNotificationDefaults(DesktopLocalNotificationService::Dependencies given)
{
    if (!given.isDesktopInboxSupported)
        given.isDesktopInboxSupported = &NotificationPlatformPolicy::isDesktopInboxSupported;
    if (!given.backend) {
        const QString name = QGuiApplication::applicationDisplayName().isEmpty() ? QStringLiteral("Quorvalin")
                                                                                 : QGuiApplication::applicationDisplayName();
        given.backend = std::make_shared<FreedesktopNotificationBackend>(QDBusConnection::sessionBus(), name, name);
    }
    if (!given.openPayload) {
        given.openPayload = [](const NotificationPayload &payload) {
            DetachedTask::start(NotificationNavigationService::instance().openPayload(payload));
        };
    }
    if (!given.raiseWindow)
        given.raiseWindow = &raiseMainWindow;
    return given;
}

// Whether the failure is the desktop having no notification service, and its text.
std::pair<bool, QString> describeNoticeFailure(const std::exception_ptr &failure)
{
    // Rethrowing is the way to learn the type behind an exception_ptr. Handlers are tried in
    // order, so the coded exception has to stay ahead of the wider ones or its code would be lost.
    try {
        std::rethrow_exception(failure);
    } catch (const DesktopNotificationException &coded) {
        return {coded.code() == QLatin1String(DesktopNotificationException::kMissingPlugin), coded.message()};
    } catch (const std::exception &other) {
        return {false, QString::fromUtf8(other.what())};
    } catch (...) {
        return {false, QStringLiteral("unknown failure")}; // no text to tell; the line still says it failed
    }
}

} // namespace

DesktopLocalNotificationService &DesktopLocalNotificationService::instance()
{
    std::unique_ptr<DesktopLocalNotificationService> &service = sharedLocalNotificationService();
    if (!service)
        service = std::make_unique<DesktopLocalNotificationService>(Dependencies{});
    return *service;
}

// Passing null drops the current service, and the next instance() call builds a fresh one with the
// defaults. References obtained earlier dangle after this.
void DesktopLocalNotificationService::setInstanceForTests(std::unique_ptr<DesktopLocalNotificationService> service)
{
    sharedLocalNotificationService() = std::move(service);
}

// m_backend is taken from m_dependencies once the defaults are in, so m_dependencies must be
// declared before it in the class.
DesktopLocalNotificationService::DesktopLocalNotificationService(Dependencies dependencies)
    : m_dependencies(withLocalNotificationDefaults(std::move(dependencies))), m_backend(m_dependencies.backend)
{
    // With this as the receiver, Qt ends the connection when the service is destroyed, even if the
    // shared backend lives on.
    connect(m_backend.get(), &DesktopNotificationBackend::activated, this, &DesktopLocalNotificationService::handleNotificationResponse);
}

DesktopLocalNotificationService::~DesktopLocalNotificationService() = default;

// Returns normally when the platform is unsupported or the desktop has no notification service, so
// callers must check m_initialized to know the outcome. Other failures are thrown.
QCoro::Task<void> DesktopLocalNotificationService::ensureInitialized()
{
    if (!m_dependencies.isDesktopInboxSupported() || m_initialized)
        co_return;
    // The local copy keeps the backend alive in the coroutine frame while the call is suspended.
    const std::shared_ptr<DesktopNotificationBackend> backend = m_backend;
    auto initializing = attempt(backend->initialize());
    const Attempt<void> initialized = co_await initializing;
    if (initialized.failure) {
        const auto [missing, text] = describeNoticeFailure(initialized.failure);
        if (!missing)
            std::rethrow_exception(initialized.failure);
        // Stays uninitialised: the next call asks the desktop again.
        qDebug().noquote() << kMissingPluginLine + text;
        co_return;
    }
    m_initialized = true;
}

QCoro::Task<void> DesktopLocalNotificationService::showNotification(NotificationPayload payload, std::optional<QString> title,
                                                                    std::optional<QString> body)
{
    // Both texts are resolved before the payload is moved into show; afterwards it could no longer
    // be read here.
    const QString shownTitle = NotificationDisplayCopy::resolveTitle(title, payload);
    const QString shownBody = NotificationDisplayCopy::resolveShownBody(body, payload);
    auto showing = show(std::move(payload), shownTitle, shownBody);
    co_await showing;
}

QCoro::Task<void> DesktopLocalNotificationService::showNotification(DesktopInboxNotification notification)
{
    const QString shownTitle = NotificationDisplayCopy::shownTitleOf(notification);
    const QString shownBody = NotificationDisplayCopy::shownBodyOf(notification);
    auto showing = show(notification.payload(), shownTitle, shownBody);
    co_await showing;
}

// Failures of initialising and of showing are caught by attempt and end in one debug line, so a
// caller is not interrupted by a notice that could not appear. A missing service is told briefly,
// other failures with a call stack.
QCoro::Task<void> DesktopLocalNotificationService::show(NotificationPayload payload, QString title, QString body)
{
    if (!m_dependencies.isDesktopInboxSupported())
        co_return;
    auto initializing = attempt(ensureInitialized());
    const Attempt<void> initialized = co_await initializing;
    std::exception_ptr failure = initialized.failure;
    // Without a service ensureInitialized has written its line; asking the bus again would only repeat it.
    if (!failure && !m_initialized)
        co_return;
    if (!failure) {
        const std::shared_ptr<DesktopNotificationBackend> backend = m_backend;
        const DesktopNotice notice{notificationIdFor(payload), title, body, payload.encodeTapPayload()};
        auto showing = attempt(backend->show(notice));
        const Attempt<void> shown = co_await showing;
        failure = shown.failure;
    }
    if (!failure)
        co_return;
    const auto [missing, text] = describeNoticeFailure(failure);
    if (missing)
        qDebug().noquote() << kMissingPluginLine + text;
    else
        qDebug().noquote() << kFailedLine + text + QLatin1Char('\n') + callStackTrace();
}

// Type and record decide the id, not title or body, so a repeated notice for the same order gets
// the same number within one run. The seed belongs to the process and can differ between runs, so
// the id is not fit for storing.
quint32 DesktopLocalNotificationService::notificationIdFor(const NotificationPayload &payload)
{
    // The first id present wins: order, then offer, then announcement. A payload with none of them
    // hashes an empty text, so such payloads of one type share an id.
    const QString recordId = payload.orderId().value_or(payload.offerId().value_or(payload.announcementId().value_or(QString())));
    const size_t hash = qHashMulti(qGlobalQHashSeed(), payload.type(), recordId);
    // Keeps the id between 0 and 2147483646, which also fits a signed 32-bit number; a hash of
    // 2147483650 becomes 3.
    return quint32(hash % size_t(0x7FFFFFFF));
}

// A payload that does not decode is ignored before the window is raised, so the application does
// not come forward with nothing to open.
void DesktopLocalNotificationService::handleNotificationResponse(const QString &tapPayload)
{
    const std::optional<NotificationPayload> payload = NotificationPayload::decodeTapPayload(tapPayload);
    if (!payload)
        return;
    m_dependencies.raiseWindow();
    m_dependencies.openPayload(*payload);
}

} // namespace quorvalin
