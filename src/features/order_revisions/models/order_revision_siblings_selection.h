#pragma once

#include "features/orders/models/order.h"

#include <QList>

namespace quorvalin {

// The sibling orders ticked on the siblings sheet, in the sheet's order; possibly none.
struct OrderRevisionSiblingsSelection {
    QList<Order> orders;
};

} // namespace quorvalin
