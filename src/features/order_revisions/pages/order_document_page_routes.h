#pragma once

#include "features/order_revisions/models/order_workshop_sheet_data.h"
#include "features/orders/models/financial_record.h"
#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QUrl>

#include <optional>

class QQuickItem;

namespace quorvalin {

// Pushes the work order and accounting pages over the context's navigator; each completes when
// its page has closed.
namespace OrderDocumentPageRoutes {

inline const QUrl kWorkOrderPageUrl{QStringLiteral("qrc:/qt/qml/Quorvalin/features/order_revisions/pages/OrderWorkOrderDetailPage.qml")};
inline const QUrl kAccountingPageUrl{QStringLiteral("qrc:/qt/qml/Quorvalin/features/order_revisions/pages/OrderAccountingDetailPage.qml")};

// Without sheet data the page loads it.
QCoro::Task<void> openWorkOrder(QQuickItem *context, Order order, std::optional<OrderWorkshopSheetData> sheetData);
// Without a record the page reads the one of the order's active revision.
QCoro::Task<void> openAccounting(QQuickItem *context, Order order, std::optional<FinancialRecord> record);

// Puts the work order, workshop PDF and accounting screens into the order detail's optional
// services; the revision screens there stay as they are.
void install();

} // namespace OrderDocumentPageRoutes

} // namespace quorvalin
