#pragma once

#include <QSet>
#include <QString>

namespace quorvalin {

// The order ids behind the revision badges of order lists.
struct OrderRevisionBadgeSets {
    // Orders of revisions waiting for an offer or for the customer.
    QSet<QString> pendingOrderIds;
    // Orders of every revision record.
    QSet<QString> revisedOrderIds;

    bool operator==(const OrderRevisionBadgeSets &other) const = default;
};

} // namespace quorvalin
