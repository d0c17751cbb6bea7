/*
 * Converts hold reasons to and from their stored names and builds their label keys from the same
 * names, so the switch is the one place where the names are spelled.
 */
#include "features/orders/models/order_hold_reason.h"

#include "core/utils/label_translation.h"

namespace quorvalin {

QString OrderHoldReasonStorage::storageValue(OrderHoldReason reason)
{
    switch (reason) {
    case OrderHoldReason::assemblySiteNotReady:
        return QStringLiteral("assemblySiteNotReady");
    case OrderHoldReason::customerWantsLaterAssembly:
        return QStringLiteral("customerWantsLaterAssembly");
    case OrderHoldReason::paymentNotMade:
        return QStringLiteral("paymentNotMade");
    case OrderHoldReason::other:
        return QStringLiteral("other");
    }
    // Reached only by a value outside the named enumerators, such as one cast from an integer.
    return QStringLiteral("other");
}

OrderHoldReason OrderHoldReasonStorage::fromStorageValue(const QString &value)
{
    // Searches by writing each value's name, so a new enumerator must also join kAll or it reads
    // back as other.
    for (OrderHoldReason reason : kAll) {
        if (storageValue(reason) == value)
            return reason;
    }
    return OrderHoldReason::other;
}

QString OrderHoldDisplay::reasonLabelKey(OrderHoldReason reason)
{
    return QStringLiteral("order_hold_reason_") + OrderHoldReasonStorage::storageValue(reason);
}

QString OrderHoldDisplay::reasonLabel(OrderHoldReason reason)
{
    return LabelTranslation::translate(reasonLabelKey(reason));
}

} // namespace quorvalin
