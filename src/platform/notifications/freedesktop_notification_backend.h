#pragma once

#include "platform/notifications/desktop_notification_backend.h"

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QHash>
#include <QStringList>

#include <optional>

namespace quorvalin {

// Desktop notices through the freedesktop notification service ("org.freedesktop.Notifications"
// on the session bus). The daemon picks each notice's id: the application's id is mapped to the
// daemon's last one and passed as replaces_id. Clicks count only when they come from the owner of
// the service name (the signals are bound to that name, so the bus delivers no other sender's),
// name a notice shown in this run and the "default" action; the tap texts stay in this process.
class FreedesktopNotificationBackend final : public DesktopNotificationBackend {
    Q_OBJECT

public:
    static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
    static inline const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString kDesktopEntry = QStringLiteral("com.velmoradev.quorvalin");
    static inline const QString kDefaultAction = QStringLiteral("default");

    // On the given bus (the session bus in the application); the label names the click action
    // on daemons that draw actions as buttons.
    FreedesktopNotificationBackend(QDBusConnection bus, QString applicationName, QString actionLabel, QObject *parent = nullptr);

    QCoro::Task<void> initialize() override;
    QCoro::Task<void> show(DesktopNotice notice) override;

    // & < > as entities, for daemons that read bodies as markup.
    static QString escapeBodyMarkup(const QString &body);

private Q_SLOTS:
    void onActionInvoked(uint daemonId, const QString &actionKey);
    void onNotificationClosed(uint daemonId, uint reason);

private:
    // Throws the coded failure of an error reply.
    [[noreturn]] void throwFailure(const QDBusMessage &reply);

    QDBusConnection m_bus;
    QString m_applicationName;
    QString m_actionLabel;
    std::optional<QStringList> m_capabilities;
    // The question on its way, shared by callers that arrive meanwhile.
    std::optional<QDBusPendingCall> m_askingCapabilities;
    QHash<quint32, quint32> m_daemonIdById;
    QHash<quint32, quint32> m_idByDaemonId;
    QHash<quint32, QString> m_tapPayloadByDaemonId;
};

} // namespace quorvalin
