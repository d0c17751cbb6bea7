#pragma once

#include <QJSValue>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace quorvalin {

// Opens a settings link's destination as a new page on the navigator of the tapped link (the
// nearest page stack above it, else the root navigator). Stateless.
class SettingsNavLinkPush : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // destination: the page's QML file (a URL or its text) or a Component. The pushed page, or
    // null when there is nothing to open or the push failed; a failure goes to the error handler.
    Q_INVOKABLE static QObject *push(QQuickItem *context, const QJSValue &destination,
                                     const QVariantMap &properties = {});
};

} // namespace quorvalin
