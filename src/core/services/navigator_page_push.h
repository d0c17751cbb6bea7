#pragma once

#include <QJSValue>
#include <QObject>
#include <QUrl>
#include <QVariantMap>

#include <QCoroTask>

class QQuickItem;

namespace quorvalin {

// Completes its wait when the watched page leaves its navigator or goes away.
class NavigatorPageWatch : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    void watch(QObject *page);
    bool isDone() const { return m_done; }

public Q_SLOTS:
    void finish();

Q_SIGNALS:
    void done();

private:
    bool m_done = false;
};

// Pushes a page by URL on the navigator of a context (the nearest StackView above it, else the
// root navigator) and waits until the page is closed.
namespace NavigatorPagePush {

// The pushed page, or a state error when no navigator can push or the page fails to load.
QObject *push(QQuickItem *context, const QUrl &url, const QVariantMap &properties = {});
// The same for a page given as QML gives it: a URL text, a url or a Component.
QObject *pushPage(QQuickItem *context, const QJSValue &page, const QVariantMap &properties = {});
// Completes when the page is popped, removed or destroyed.
QCoro::Task<void> pushAndWait(QQuickItem *context, QUrl url, QVariantMap properties = {});

} // namespace NavigatorPagePush

} // namespace quorvalin
