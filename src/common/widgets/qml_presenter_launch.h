#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

class QQuickItem;

namespace quorvalin {

// Starts a QML presenter (an object whose present() shows a panel through the sheet presenters
// and gives its presentation) from a singleton that QML and C++ call with a context item.
namespace QmlPresenterLaunch {

// Makes the presenter at viewUrl in the context's QML context with the given properties and
// `context`, calls its present() and keeps it as long as the presentation it gave, which it
// returns; null (with a warning) when the context has no QML engine or the presenter cannot be
// made.
QObject *start(QQuickItem *context, const QString &viewUrl, QVariantMap properties);

} // namespace QmlPresenterLaunch

} // namespace quorvalin
