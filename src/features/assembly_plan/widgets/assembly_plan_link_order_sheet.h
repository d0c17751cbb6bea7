#pragma once

#include "common/widgets/app_popup_presentation.h"
#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QString>

#include <optional>
#include <vector>

class QQuickItem;

namespace quorvalin {

inline const QString kAssemblyPlanLinkOrderSheetUrl =
    QStringLiteral("qrc:/qt/qml/Quorvalin/features/assembly_plan/widgets/AssemblyPlanLinkOrderSheet.qml");

AppPopupPresentation *presentAssemblyPlanLinkOrderSheet(QQuickItem *context, bool isDark, const std::vector<Order> &orders);
// The sheet from which a placeholder's order is chosen: one row per order, in the given order.
// The chosen order, or none when the sheet closed without one.
QCoro::Task<std::optional<Order>> showAssemblyPlanLinkOrderSheet(QQuickItem *context, bool isDark, std::vector<Order> orders);

} // namespace quorvalin
