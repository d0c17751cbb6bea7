#pragma once

#include "features/order_revisions/models/order_workshop_sheet_data.h"
#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QString>

namespace quorvalin {

// Builds an order's work order from its tank and the current settings. Nothing is cached.
class OrderWorkshopSheetService {
public:
    // Failures of the user list or the bill of materials reach the caller.
    static QCoro::Task<OrderWorkshopSheetData> load(Order order);
    // The name of the order's creator in the company's user list; empty when not found.
    static QCoro::Task<QString> resolvePreparedByName(Order order);
};

} // namespace quorvalin
