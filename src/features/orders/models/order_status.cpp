/*
 * Converts order statuses to their stored names and back. Reading maps several names to one
 * status, so a round trip can change the text: "shipped" reads as approved and is written back as
 * "approved".
 */
#include "features/orders/models/order_status.h"

#include <QStringList>

namespace quorvalin {

QString OrderStatusStorage::storageValue(OrderStatus status)
{
    switch (status) {
    case OrderStatus::pendingApproval:
        return QStringLiteral("pendingApproval");
    case OrderStatus::approved:
        return QStringLiteral("approved");
    case OrderStatus::cancelled:
        return QStringLiteral("cancelled");
    }
    return QStringLiteral("pendingApproval");
}

OrderStatus OrderStatusStorage::fromStorageValue(const std::optional<QString> &value)
{
    if (!value)
        return OrderStatus::pendingApproval;
    if (*value == QLatin1String("cancelled"))
        return OrderStatus::cancelled;
    // Built on the first call that gets this far and reused afterwards.
    static const QStringList approvedValues = {QStringLiteral("approved"),     QStringLiteral("leadTimeDefined"),
                                               QStringLiteral("inProduction"), QStringLiteral("shipped"),
                                               QStringLiteral("assembled"),    QStringLiteral("completed")};
    if (approvedValues.contains(*value))
        return OrderStatus::approved;
    // An unknown name falls back to the status that is not yet approved, so unreadable data does
    // not count as an approval.
    return OrderStatus::pendingApproval;
}

} // namespace quorvalin
