/*
 * Maps discount request statuses to their stored texts and back. The switch is the single source
 * of the texts: the reader compares its input with the switch's result for each status, so the two
 * directions cannot drift apart.
 */
#include "features/offers/models/discount_request_status.h"

namespace quorvalin {

QString DiscountRequestStatusStorage::storageValue(DiscountRequestStatus status)
{
    switch (status) {
    case DiscountRequestStatus::pending:
        return QStringLiteral("pending");
    case DiscountRequestStatus::completed:
        return QStringLiteral("completed");
    case DiscountRequestStatus::cancelled:
        return QStringLiteral("cancelled");
    case DiscountRequestStatus::rejected:
        return QStringLiteral("rejected");
    }
    // Reached only for a value outside the enumerators.
    return QStringLiteral("pending");
}

DiscountRequestStatus DiscountRequestStatusStorage::fromStorageValue(const std::optional<QString> &value)
{
    // A new status must be added to this list as well as to the switch, or its stored text reads
    // back as pending.
    for (DiscountRequestStatus status : {DiscountRequestStatus::pending, DiscountRequestStatus::completed,
                                         DiscountRequestStatus::cancelled, DiscountRequestStatus::rejected}) {
        if (value && *value == storageValue(status))
            return status;
    }
    return DiscountRequestStatus::pending;
}

} // namespace quorvalin
