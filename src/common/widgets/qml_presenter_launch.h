#pragma once

#include <QString>
#include <QVariantMap>

class QQuickItem;

namespace quorvalin {

// Starts a QML presenter (an object that shows a panel through the sheet presenters and emits
// `finished` once it has closed) from a singleton that QML and C++ call with a context item.
namespace QmlPresenterLaunch {

// Makes the presenter at viewUrl in the context's QML context with the given properties and
// `context`, calls its present() and deletes it after `finished`. False (with a warning) when
// the context has no QML engine or the presenter cannot be made.
bool start(QQuickItem *context, const QString &viewUrl, QVariantMap properties);

} // namespace QmlPresenterLaunch

} // namespace quorvalin
