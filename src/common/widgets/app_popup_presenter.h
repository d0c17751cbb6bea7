#pragma once

#include "common/widgets/app_popup_presentation.h"

#include <QCoroTask>
#include <QJSValue>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class QQmlComponent;
class QQuickItem;

namespace quorvalin {

// What the presenters share: making a panel's popup over the window of the calling item and
// awaiting its end. Stateless.
namespace AppPopupPresenter {

// Makes the popup of the QML file at viewUrl (a Popup whose `presentation` is its
// AppPopupPresentation) over context's window with the given properties, opens it and answers
// its presentation. The popup goes when it has closed, or with its window. Fails with
// StateError when context is not shown by a QML engine or the view cannot be made.
AppPopupPresentation *present(QQuickItem *context, const QString &viewUrl, QVariantMap properties,
                              const QJSValue &onFinished = QJSValue());
// The same for QML callers: a failure becomes a script error, and the answer is null.
QObject *presentForScript(QQuickItem *context, const QString &viewUrl, const QVariantMap &properties,
                          const QJSValue &onFinished);
// Runs present for a QML caller: a StateError becomes a script error of context's engine, and
// the answer is null.
QObject *forScript(QQuickItem *context, const std::function<QObject *()> &present);
// Completes with the value the panel ends with (invalid when dismissed or gone).
QCoro::Task<QVariant> finished(AppPopupPresentation *presentation);
// The content component as a property value for the view.
QVariant componentValue(QQmlComponent *component);

} // namespace AppPopupPresenter

} // namespace quorvalin
