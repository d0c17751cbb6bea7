#pragma once

#include "features/auth/models/session_revocation_notice.h"

#include <QObject>

#include <optional>

namespace quorvalin {

// Why this device's last session ended, kept until the next sign-in, voluntary sign-out or
// account deletion clears it; the sign-in page shows it.
class SessionRevocationNoticeStore : public QObject {
    Q_OBJECT

public:
    static SessionRevocationNoticeStore &instance();
    static void resetForTests();

    const std::optional<SessionRevocationNotice> &notice() const { return m_notice; }
    void setNotice(const SessionRevocationNotice &notice);
    void clear();

Q_SIGNALS:
    void noticeChanged();

private:
    SessionRevocationNoticeStore() = default;

    std::optional<SessionRevocationNotice> m_notice;
};

} // namespace quorvalin
