#pragma once

#include "features/order_revisions/utils/order_revision_detail_action_layout.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QQuickItem;

namespace quorvalin {

inline const QString kOrderRevisionDetailMoreActionsSheetUrl =
    QStringLiteral("qrc:/qt/qml/Quorvalin/features/order_revisions/widgets/OrderRevisionDetailMoreActionsSheet.qml");

// The revision detail's destructive actions behind "More Actions", as an adaptive sheet. A
// button closes the sheet first and then starts its action; the buttons stay disabled when the
// page was busy as the sheet opened. Completes when the sheet has closed.
QCoro::Task<void> showOrderRevisionDetailMoreActionsSheet(std::vector<OrderRevisionDetailActionId> actions, QQuickItem *context,
                                                          bool isDark, bool isBusy, std::function<void()> onReject,
                                                          std::function<void()> onCancel);

namespace OrderRevisionDetailActionNames {
QString name(OrderRevisionDetailActionId action);
QStringList names(const std::vector<OrderRevisionDetailActionId> &actions);
} // namespace OrderRevisionDetailActionNames

} // namespace quorvalin
