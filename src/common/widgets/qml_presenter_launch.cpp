/*
 * Creates a QML presenter, calls its present() and ties its life to the presentation that comes
 * back. Until then the presenter has no parent, so the path without a presentation must delete it.
 */
#include "common/widgets/qml_presenter_launch.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>
#include <QVariant>

namespace quorvalin {

QObject *QmlPresenterLaunch::start(QQuickItem *context, const QString &viewUrl, QVariantMap properties)
{
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine) {
        qWarning("A picker needs an item made by a QML engine to open from.");
        return nullptr;
    }
    QQmlComponent component(engine, QUrl(viewUrl));
    // Replaces any `context` the caller put in properties.
    properties.insert(QStringLiteral("context"), QVariant::fromValue(context));
    // The object is made at once, so viewUrl must load synchronously: a component still loading
    // gives null.
    QObject *presenter = component.isError() ? nullptr : component.createWithInitialProperties(properties, qmlContext(context));
    if (!presenter) {
        qWarning().noquote() << QStringLiteral("The picker could not be made: ") + component.errorString();
        return nullptr;
    }
    QVariant shown;
    // If the call fails, shown stays invalid and ends in the same null as a present() without a
    // presentation.
    QMetaObject::invokeMethod(presenter, "present", Q_RETURN_ARG(QVariant, shown));
    QObject *presentation = shown.value<QObject *>();
    if (!presentation) {
        delete presenter;
        return nullptr;
    }
    // The panel's content is made in the presenter's context: it lives as long as the panel.
    presenter->setParent(presentation);
    return presentation;
}

} // namespace quorvalin
