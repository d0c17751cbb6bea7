#include "common/widgets/app_popup_presenter.h"

#include "platform/errors/state_error.h"

#include <QDebug>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

namespace quorvalin::AppPopupPresenter {

AppPopupPresentation *present(QQuickItem *context, const QString &viewUrl, QVariantMap properties,
                              const QJSValue &onFinished)
{
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    QQuickWindow *window = context ? context->window() : nullptr;
    if (!engine || !window)
        throw StateError(QStringLiteral("A panel needs a calling item shown in a window by a QML engine."));
    const bool hasContent = properties.value(QStringLiteral("contentComponent")).value<QQmlComponent *>() ||
                            !properties.value(QStringLiteral("contentUrl")).toUrl().isEmpty();
    if (!hasContent)
        throw StateError(QStringLiteral("A panel needs its content."));
    QQmlComponent component(engine, QUrl(viewUrl));
    if (component.isError())
        throw StateError(component.errorString());
    QQuickItem *host = window->contentItem();
    properties.insert(QStringLiteral("parent"), QVariant::fromValue(host));
    // The panel's own handlers (closing when it ends, the barrier) run in the engine's context,
    // not the caller's: a caller whose page goes while the panel is shown takes its context
    // with it, and a panel made there could then no longer close.
    QPointer<QObject> popup = component.createWithInitialProperties(properties, engine->rootContext());
    if (!popup)
        throw StateError(component.errorString());
    // Lives with its window; goes once it has closed.
    popup->setParent(host);
    QObject::connect(popup, SIGNAL(closed()), popup, SLOT(deleteLater()));
    auto *presentation = qvariant_cast<AppPopupPresentation *>(popup->property("presentation"));
    if (!presentation) {
        delete popup;
        throw StateError(QStringLiteral("The panel view %1 has no presentation.").arg(viewUrl));
    }
    presentation->setPopup(popup);
    presentation->setOnFinished(onFinished);
    QMetaObject::invokeMethod(popup, "open");
    return presentation;
}

QObject *presentForScript(QQuickItem *context, const QString &viewUrl, const QVariantMap &properties,
                          const QJSValue &onFinished)
{
    return forScript(context, [&]() -> QObject * { return present(context, viewUrl, properties, onFinished); });
}

QObject *forScript(QQuickItem *context, const std::function<QObject *()> &present)
{
    try {
        return present();
    } catch (const StateError &error) {
        // Handed to the calling script as its own error.
        if (QQmlEngine *engine = context ? qmlEngine(context) : nullptr)
            engine->throwError(error.message());
        else
            qWarning().noquote() << error.message();
        return nullptr;
    }
}

QCoro::Task<QVariant> finished(AppPopupPresentation *presentation)
{
    auto completion = presentation->completion();
    const QVariant result = co_await completion;
    co_return result;
}

QVariant componentValue(QQmlComponent *component)
{
    return QVariant::fromValue(component);
}

} // namespace quorvalin::AppPopupPresenter
