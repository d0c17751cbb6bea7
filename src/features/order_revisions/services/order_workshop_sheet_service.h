#pragma once

#include "features/order_revisions/models/order_workshop_sheet_data.h"
#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QString>

namespace quorvalin {

class UserRepository;

// Builds an order's work order from its tank and the current settings. Nothing is cached.
class OrderWorkshopSheetService {
public:
    // With the registry's user list. A user list that cannot be read leaves the prepared-by name
    // "-" (one debug line): the work order is still of use without it. Failures of the bill of
    // materials reach the caller.
    static QCoro::Task<OrderWorkshopSheetData> load(Order order);
    // The same with the given user list; none gives "-".
    static QCoro::Task<OrderWorkshopSheetData> load(Order order, UserRepository *users);
    // The name of the order's creator in the company's user list; empty when not found. Failures
    // of the user list reach the caller.
    static QCoro::Task<QString> resolvePreparedByName(Order order);
    static QCoro::Task<QString> resolvePreparedByName(Order order, UserRepository *users);
    // What a load computes once the name is known: no waits, in the given number language.
    static OrderWorkshopSheetData build(const Order &order, const QString &numberLanguage, const QString &preparedByName);
};

} // namespace quorvalin
