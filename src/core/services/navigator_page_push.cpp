#include "core/services/navigator_page_push.h"

#include "common/image_crop/image_crop_editor_page.h"
#include "platform/errors/state_error.h"

#include <QCoroSignal>
#include <QJSEngine>
#include <QJSValue>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

#include <memory>

namespace quorvalin {

void NavigatorPageWatch::watch(QObject *page)
{
    QObject::connect(page, &QObject::destroyed, this, &NavigatorPageWatch::finish);
    // A popped page is destroyed after its transition; its leaving the stack already closes it.
    if (auto *item = qobject_cast<QQuickItem *>(page)) {
        QPointer<QQuickItem> watched = item;
        QObject::connect(item, &QQuickItem::parentChanged, this, [this, watched] {
            if (!watched || !watched->parentItem())
                finish();
        });
    }
}

void NavigatorPageWatch::finish()
{
    if (m_done)
        return;
    m_done = true;
    Q_EMIT done();
}

namespace NavigatorPagePush {

QObject *push(QQuickItem *context, const QUrl &url, const QVariantMap &properties)
{
    return pushPage(context, QJSValue(url.toString()), properties);
}

QObject *pushPage(QQuickItem *context, const QJSValue &page, const QVariantMap &properties)
{
    QQuickItem *navigator = ImageCropEditorPage::navigatorOf(context);
    QJSEngine *engine = navigator ? qjsEngine(navigator) : nullptr;
    if (!engine)
        throw StateError(QStringLiteral("No navigator made by a QML engine to push %1 on.").arg(page.toString()));
    QJSValue stack = engine->toScriptValue(static_cast<QObject *>(navigator));
    QJSValue pushing = stack.property(QStringLiteral("push"));
    if (!pushing.isCallable())
        throw StateError(QStringLiteral("The navigator cannot push %1.").arg(page.toString()));
    const QJSValue pushed = pushing.callWithInstance(stack, {page, engine->toScriptValue(properties)});
    QObject *pushedPage = pushed.toQObject();
    if (pushed.isError() || !pushedPage)
        throw StateError(QStringLiteral("%1 could not be opened: %2").arg(page.toString(), pushed.toString()));
    return pushedPage;
}

QCoro::Task<void> pushAndWait(QQuickItem *context, QUrl url, QVariantMap properties)
{
    QPointer<QObject> page = push(context, url, properties);
    auto watch = std::make_unique<NavigatorPageWatch>();
    if (!page)
        co_return;
    watch->watch(page);
    if (!watch->isDone()) {
        auto closed = qCoro(watch.get(), &NavigatorPageWatch::done);
        co_await closed;
    }
}

} // namespace NavigatorPagePush

} // namespace quorvalin
