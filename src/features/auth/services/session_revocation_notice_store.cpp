#include "features/auth/services/session_revocation_notice_store.h"

namespace quorvalin {

SessionRevocationNoticeStore &SessionRevocationNoticeStore::instance()
{
    static SessionRevocationNoticeStore store;
    return store;
}

void SessionRevocationNoticeStore::resetForTests()
{
    instance().clear();
}

void SessionRevocationNoticeStore::setNotice(const SessionRevocationNotice &notice)
{
    if (m_notice == notice)
        return;
    m_notice = notice;
    Q_EMIT noticeChanged();
}

void SessionRevocationNoticeStore::clear()
{
    if (!m_notice)
        return;
    m_notice.reset();
    Q_EMIT noticeChanged();
}

} // namespace quorvalin
