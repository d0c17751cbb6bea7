#pragma once

#include <QCoroTask>
#include <QString>

class QQuickItem;

namespace quorvalin {

// The blocking dialog shown when the installed version is below the company's minimum.
namespace AppUpdateRequiredDialog {

inline const QString kViewUrl = QStringLiteral("qrc:/qt/qml/Quorvalin/core/widgets/AppUpdateRequiredDialog.qml");

// Opens the dialog over the context's window (the root navigator); completes only when the
// dialog goes with its window. Fails with a StateError when the context has no QML engine or
// the view cannot be made.
QCoro::Task<void> show(QQuickItem *context);

} // namespace AppUpdateRequiredDialog

} // namespace quorvalin
