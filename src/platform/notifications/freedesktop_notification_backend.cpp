/*
 * Turns notices into D-Bus calls and the daemon's signals back into activated() and closed().
 * show() first waits for initialize(), since the daemon's capabilities decide how the body is
 * written, then sends Notify and records the daemon's id in three hashes. The signal slots look
 * that id up to recover the tap text or the application's id, and ignore ids they do not know.
 * Error replies leave as coded exceptions through throwFailure().
 */
#include "platform/notifications/freedesktop_notification_backend.h"

#include "platform/notifications/desktop_notification_exception.h"

#include <QCoroDBusPendingCall>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>

namespace quorvalin {

namespace {

// No owner of the name, or no session bus at all: the desktop shows no notices.
bool isMissingNotificationService(const QDBusMessage &reply)
{
    // Errors are told apart by their D-Bus name; one not listed here, such as a timeout, becomes
    // "failed" in throwFailure().
    return reply.errorName() == QDBusError::errorString(QDBusError::ServiceUnknown)
           || reply.errorName() == QDBusError::errorString(QDBusError::Disconnected);
}

} // namespace

FreedesktopNotificationBackend::FreedesktopNotificationBackend(QDBusConnection bus, QString applicationName, QString actionLabel,
                                                               QObject *parent)
    : DesktopNotificationBackend(parent), m_bus(std::move(bus)), m_applicationName(std::move(applicationName)),
      m_actionLabel(std::move(actionLabel))
{
    // Bound to the service name: QtDBus follows its owner and drops the same signals of anyone else.
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this, SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this, SLOT(onNotificationClosed(uint, uint)));
}

// The first caller sends the question; callers that arrive before the reply await the same pending
// call instead of asking again.
QCoro::Task<void> FreedesktopNotificationBackend::initialize()
{
    if (m_capabilities)
        co_return;
    if (!m_askingCapabilities) {
        const QDBusMessage question = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
        m_askingCapabilities = m_bus.asyncCall(question);
    }
    // A copy: the member goes once the answer is in, while other callers may still await it.
    QDBusPendingCall asking = *m_askingCapabilities;
    const QDBusMessage reply = co_await asking;
    // Cleared before the error check, so that after a failure the next call sends a fresh question
    // instead of awaiting the old error.
    m_askingCapabilities.reset();
    if (reply.type() != QDBusMessage::ReplyMessage)
        throwFailure(reply);
    // Several callers may resume on one reply; the first stores it. A reply without arguments is
    // stored as an empty list, which still counts as answered.
    if (!m_capabilities) {
        const QVariantList arguments = reply.arguments();
        m_capabilities = arguments.isEmpty() ? QStringList() : arguments.constFirst().toStringList();
    }
}

QCoro::Task<void> FreedesktopNotificationBackend::show(DesktopNotice notice)
{
    auto initializing = initialize();
    co_await initializing;

    const QString body = m_capabilities->contains(QStringLiteral("body-markup")) ? escapeBodyMarkup(notice.body) : notice.body;
    const QVariantMap hints{{QStringLiteral("desktop-entry"), kDesktopEntry}};
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // Notify takes its arguments by position and D-Bus type, hence the uint and int casts. A
    // replaced id of 0 asks for a new notice, and -1 leaves the expiry to the daemon.
    call << m_applicationName << uint(m_daemonIdById.value(notice.id, 0)) << QString() << notice.title << body
         << QStringList{kDefaultAction, m_actionLabel} << hints << int(-1);
    QDBusPendingCall notifying = m_bus.asyncCall(call);
    const QDBusMessage reply = co_await notifying;
    if (reply.type() != QDBusMessage::ReplyMessage) {
        if (isMissingNotificationService(reply)) {
            // The daemon went away: ask again once one runs.
            m_capabilities.reset();
        }
        throwFailure(reply);
    }
    const QVariantList arguments = reply.arguments();
    const quint32 daemonId = arguments.isEmpty() ? 0 : arguments.constFirst().toUInt();
    // Example: notice 7 was shown as daemon id 41 and now comes back as 42. The entries of 41 go,
    // so a late click or close of 41 is ignored. If 41 comes back again, the inserts below just
    // overwrite.
    if (const auto earlier = m_daemonIdById.constFind(notice.id); earlier != m_daemonIdById.constEnd() && *earlier != daemonId) {
        m_tapPayloadByDaemonId.remove(*earlier);
        m_idByDaemonId.remove(*earlier);
    }
    m_daemonIdById.insert(notice.id, daemonId);
    m_idByDaemonId.insert(daemonId, notice.id);
    m_tapPayloadByDaemonId.insert(daemonId, notice.tapPayload);
}

QString FreedesktopNotificationBackend::escapeBodyMarkup(const QString &body)
{
    QString escaped;
    escaped.reserve(body.size());
    // One pass over the characters, so the ampersand of an entity just added is not escaped again:
    // a<b gives a&lt;b.
    for (const QChar c : body) {
        if (c == QLatin1Char('&'))
            escaped += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            escaped += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            escaped += QStringLiteral("&gt;");
        else
            escaped += c;
    }
    return escaped;
}

void FreedesktopNotificationBackend::onActionInvoked(uint daemonId, const QString &actionKey)
{
    if (actionKey != kDefaultAction)
        return;
    const auto found = m_tapPayloadByDaemonId.constFind(daemonId);
    if (found == m_tapPayloadByDaemonId.constEnd())
        return;
    // A copy, because a slot may call show() and change the hash.
    const QString tapPayload = *found;
    Q_EMIT activated(tapPayload);
}

void FreedesktopNotificationBackend::onNotificationClosed(uint daemonId, uint)
{
    const auto found = m_idByDaemonId.constFind(daemonId);
    if (found == m_idByDaemonId.constEnd())
        return;
    const quint32 id = *found;
    m_idByDaemonId.erase(found);
    m_tapPayloadByDaemonId.remove(daemonId);
    // Forgotten, so that the next show() of this id asks for a new notice instead of replacing a
    // closed one.
    if (m_daemonIdById.value(id) == daemonId)
        m_daemonIdById.remove(id);
    Q_EMIT closed(id);
}

void FreedesktopNotificationBackend::throwFailure(const QDBusMessage &reply)
{
    const QString error = reply.errorName() + QStringLiteral(": ") + reply.errorMessage();
    if (isMissingNotificationService(reply))
        throw DesktopNotificationException::missingPlugin(error);
    throw DesktopNotificationException::failed(error);
}

} // namespace quorvalin
