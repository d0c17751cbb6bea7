#pragma once

#include "features/order_revisions/models/order_revision.h"

#include <QString>

#include <functional>

namespace quorvalin::test {

// A revision of the order with a readable configuration, requested at a fixed local time; the
// change, when given, edits its fields before it is made.
inline OrderRevision sampleRevision(const QString &id, const QString &orderId, int number,
                                    OrderRevisionStatus status = OrderRevisionStatus::pendingOffer,
                                    const std::function<void(OrderRevision::Fields &)> &change = {})
{
    OrderRevision::Fields fields;
    fields.id = id;
    fields.orderId = orderId;
    fields.revisionNumber = number;
    fields.requestedConfiguration.aFull = 3;
    fields.requestedConfiguration.bFull = 2;
    fields.requestedConfiguration.hFull = 2;
    fields.requestedConfiguration.volume = 12.0;
    fields.requestedConfiguration.material = QStringLiteral("Pregalvanized Steel");
    fields.status = status;
    fields.requestedAt = LocalDateTime(2025, 4, 1, 10, 0, 0, 0);
    fields.requestedByUserId = QStringLiteral("requester");
    if (change)
        change(fields);
    return OrderRevision(std::move(fields));
}

} // namespace quorvalin::test
