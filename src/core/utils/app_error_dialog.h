#pragma once

#include <QCoroTask>
#include <QString>

class QQuickItem;

namespace quorvalin {

// The dialog that shows an unexpected failure's text, selectable and copyable.
namespace AppErrorDialog {

inline const QString kViewUrl = QStringLiteral("qrc:/qt/qml/Quorvalin/core/utils/AppErrorDialogView.qml");

// Opens the dialog over the context's window; completes when it has closed. Fails with a
// StateError when the context has no QML engine or the view cannot be made.
QCoro::Task<void> show(QQuickItem *context, QString message);

} // namespace AppErrorDialog

} // namespace quorvalin
