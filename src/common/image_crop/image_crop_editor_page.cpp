#include "common/image_crop/image_crop_editor_page.h"

#include "core/services/navigation_service.h"
#include "platform/errors/state_error.h"

#include <QCoroSignal>
#include <QJSEngine>
#include <QJSValue>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

#include <memory>

namespace quorvalin {

namespace {

bool imageCropIsNavigator(const QObject *item)
{
    const QMetaObject *meta = item->metaObject();
    return meta->indexOfProperty("depth") >= 0 && meta->indexOfProperty("currentItem") >= 0 && meta->indexOfProperty("initialItem") >= 0;
}

} // namespace

void ImageCropEditorPageResult::watch(QObject *page)
{
    QObject::connect(page, SIGNAL(finished(QVariant)), this, SLOT(finish(QVariant)));
    QObject::connect(page, &QObject::destroyed, this, &ImageCropEditorPageResult::markGone);
}

void ImageCropEditorPageResult::finish(const QVariant &bytes)
{
    if (m_done)
        return;
    if (bytes.typeId() == QMetaType::QByteArray)
        m_bytes = bytes.toByteArray();
    m_done = true;
    Q_EMIT done();
}

void ImageCropEditorPageResult::markGone()
{
    finish(QVariant());
}

QQuickItem *ImageCropEditorPage::navigatorOf(QQuickItem *context)
{
    for (QQuickItem *item = context; item; item = item->parentItem()) {
        if (imageCropIsNavigator(item))
            return item;
    }
    return NavigationService::instance().mountedNavigator();
}

QCoro::Task<std::optional<QByteArray>> ImageCropEditorPage::open(QQuickItem *context, ImageCropExportConfig config, QByteArray sourceBytes,
                                                                 bool isDark, ImageCropEditorLabels labels)
{
    QQuickItem *navigator = navigatorOf(context);
    QJSEngine *engine = navigator ? qjsEngine(navigator) : nullptr;
    if (!engine)
        throw StateError(QStringLiteral("The image crop editor needs a navigator made by a QML engine."));
    QJSValue stack = engine->toScriptValue(static_cast<QObject *>(navigator));
    QJSValue push = stack.property(QStringLiteral("push"));
    if (!push.isCallable())
        throw StateError(QStringLiteral("The image crop editor's navigator cannot push a page."));
    QJSValue properties = engine->newObject();
    properties.setProperty(QStringLiteral("sourceBytes"), engine->toScriptValue(sourceBytes));
    properties.setProperty(QStringLiteral("isDark"), isDark);
    properties.setProperty(QStringLiteral("config"), engine->toScriptValue(config));
    properties.setProperty(QStringLiteral("labels"), engine->toScriptValue(labels));
    const QJSValue pushed = push.callWithInstance(stack, {QJSValue(kViewUrl), properties});
    QPointer<QObject> page = pushed.toQObject();
    if (pushed.isError() || !page)
        throw StateError(QStringLiteral("The image crop editor could not be opened: %1").arg(pushed.toString()));

    auto result = std::make_unique<ImageCropEditorPageResult>();
    result->watch(page);
    if (!result->isDone()) {
        auto finished = qCoro(result.get(), &ImageCropEditorPageResult::done);
        co_await finished;
    }
    const std::optional<QByteArray> bytes = result->bytes();
    co_return bytes;
}

} // namespace quorvalin
