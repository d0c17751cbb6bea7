/*
 * Keeps at most one notice in memory and signals QML when it changes. C++ code and QML share the
 * one static object; setting an equal notice or clearing an empty store emits nothing.
 */
#include "features/auth/services/session_revocation_notice_store.h"

#include <QJSEngine>

namespace quorvalin {

SessionRevocationNoticeStore &SessionRevocationNoticeStore::instance()
{
    static SessionRevocationNoticeStore store;
    return store;
}

SessionRevocationNoticeStore *SessionRevocationNoticeStore::create(QQmlEngine *, QJSEngine *)
{
    SessionRevocationNoticeStore *store = &instance();
    // The store is a static object, so the QML engine must not take ownership and delete it.
    QJSEngine::setObjectOwnership(store, QJSEngine::CppOwnership);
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
