#pragma once

#include "common/widgets/app_popup_presentation.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

class QQuickItem;

namespace quorvalin {

// The plan's modal dialog: the title (three lines at most) above a body, the QML file at bodyUrl
// made with bodyProperties, 280 to 560 wide, scrolling when it is higher than the window allows.
// A tap on the barrier closes it without a value.
namespace AssemblyKitActionsDialog {

inline const QString kDialogUrl = QStringLiteral("qrc:/qt/qml/Quorvalin/features/assembly_plan/widgets/AssemblyKitActionsDialog.qml");
// The button column of the plan's entry dialogs: each tap closes the dialog with its action, or
// hands it to the body's `dialogState` when one is given.
inline const QString kButtonsBodyUrl =
    QStringLiteral("qrc:/qt/qml/Quorvalin/features/assembly_plan/widgets/AssemblyPlanActionsDialogBody.qml");

AppPopupPresentation *present(QQuickItem *context, const QString &title, const QUrl &bodyUrl, const QVariantMap &bodyProperties);

} // namespace AssemblyKitActionsDialog

// The value the dialog closed with; invalid when dismissed.
QCoro::Task<QVariant> showAssemblyKitActionsDialog(QQuickItem *context, QString title, QUrl bodyUrl, QVariantMap bodyProperties);

} // namespace quorvalin
