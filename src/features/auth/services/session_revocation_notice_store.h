#pragma once

#include "features/auth/models/session_revocation_notice.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QJSEngine;
class QQmlEngine;

namespace quorvalin {

// Why this device's last session ended, kept until the next sign-in, voluntary sign-out or
// account deletion clears it; the sign-in page shows it.
class SessionRevocationNoticeStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool hasNotice READ hasNotice NOTIFY noticeChanged)
    // True for a session ended by an administrator, false for one taken over by another device.
    Q_PROPERTY(bool adminRevoked READ isAdminRevoked NOTIFY noticeChanged)
    // The device and address that took the session over; empty when unknown.
    Q_PROPERTY(QString deviceName READ deviceName NOTIFY noticeChanged)
    Q_PROPERTY(QString ip READ ip NOTIFY noticeChanged)

public:
    static SessionRevocationNoticeStore &instance();
    static SessionRevocationNoticeStore *create(QQmlEngine *, QJSEngine *);
    static void resetForTests();

    const std::optional<SessionRevocationNotice> &notice() const { return m_notice; }
    void setNotice(const SessionRevocationNotice &notice);
    void clear();

    bool hasNotice() const { return m_notice.has_value(); }
    bool isAdminRevoked() const { return m_notice && m_notice->reason == SessionRevocationReason::AdminRevoked; }
    QString deviceName() const { return m_notice ? m_notice->deviceName.value_or(QString()) : QString(); }
    QString ip() const { return m_notice ? m_notice->ip.value_or(QString()) : QString(); }

Q_SIGNALS:
    void noticeChanged();

private:
    // Private: QML must take instance() through create(), not make a second store.
    SessionRevocationNoticeStore() = default;

    std::optional<SessionRevocationNotice> m_notice;
};

} // namespace quorvalin
