/*
 * Answers questions about an action that a screen passes by name: which label key its sheet button
 * uses and whether it is destructive. Both functions first turn the name into the enum through
 * OrderDetailActionIdNames, so the rules here are written against enum values and not against
 * text.
 */
#include "features/orders/utils/order_detail_action_labels.h"

#include "features/orders/utils/order_detail_action_id.h"

namespace quorvalin {

QString OrderDetailActionLabels::sheetLabelKey(const QString &actionName)
{
    const std::optional<OrderDetailActionId> id = OrderDetailActionIdNames::fromName(actionName);
    if (!id)
        return {};
    switch (*id) {
    case OrderDetailActionId::EditCustomerInfo: return QStringLiteral("edit_offer_customer_action");
    case OrderDetailActionId::Reject: return QStringLiteral("order_reject_action");
    case OrderDetailActionId::SetHold: return QStringLiteral("order_hold_action");
    case OrderDetailActionId::Cancel: return QStringLiteral("order_cancel_action");
    case OrderDetailActionId::RecordAccess: return QStringLiteral("record_access_grant_action");
    case OrderDetailActionId::Delete: return QStringLiteral("order_delete_action");
    // Shortcut and primary actions such as WorkOrder or Approve end here; a new sheet action needs
    // its own case, or its key stays empty.
    default: return {};
    }
}

bool OrderDetailActionLabels::isDestructive(const QString &actionName)
{
    const std::optional<OrderDetailActionId> id = OrderDetailActionIdNames::fromName(actionName);
    // An unknown name leaves id empty, and an empty optional equals none of these values, so the
    // result is false.
    return id == OrderDetailActionId::Reject || id == OrderDetailActionId::SetHold || id == OrderDetailActionId::Cancel
           || id == OrderDetailActionId::Delete;
}

} // namespace quorvalin
