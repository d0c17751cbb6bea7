#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <QCoroTask>

class QQuickItem;

namespace quorvalin {

inline const QString kOrderDetailMoreActionsMosaroSheetUrl =
    QStringLiteral("qrc:/qt/qml/Quorvalin/features/orders/widgets/OrderDetailMoreActionsMosaroSheet.qml");
inline const QString kOrderDetailMoreActionsPanelSheetUrl =
    QStringLiteral("qrc:/qt/qml/Quorvalin/features/orders/widgets/OrderDetailMoreActionsPanelSheet.qml");

// The order detail's further actions: the composition's modal sheet where the window presents
// panels that way, else the adaptive panel. The chosen action's name ("reject", "delete", ...),
// or empty when dismissed; the caller runs it once the sheet has gone. Fails with StateError
// when context is not shown by a QML engine.
QCoro::Task<QString> showOrderDetailMoreActionsSheet(QQuickItem *context, QStringList actions, bool isDark, bool isDeleting,
                                                     bool isEditingCustomerInfo);

} // namespace quorvalin
