#include "common/widgets/qml_presenter_launch.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>
#include <QVariant>

namespace quorvalin {

bool QmlPresenterLaunch::start(QQuickItem *context, const QString &viewUrl, QVariantMap properties)
{
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine) {
        qWarning("A picker needs an item made by a QML engine to open from.");
        return false;
    }
    QQmlComponent component(engine, QUrl(viewUrl));
    properties.insert(QStringLiteral("context"), QVariant::fromValue(context));
    QObject *presenter = component.isError() ? nullptr : component.createWithInitialProperties(properties, qmlContext(context));
    if (!presenter) {
        qWarning().noquote() << QStringLiteral("The picker could not be made: ") + component.errorString();
        return false;
    }
    // Goes with the item it opened from, if that goes first.
    presenter->setParent(context);
    QObject::connect(presenter, SIGNAL(finished()), presenter, SLOT(deleteLater()));
    QMetaObject::invokeMethod(presenter, "present");
    return true;
}

} // namespace quorvalin
