#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quorvalin {

// The actions of the order detail page, in their declaration order.
enum class OrderDetailActionId {
    ViewLinkedOffer,
    WorkOrder,
    Accounting,
    RequestRevision,
    OpenPendingRevision,
    Approve,
    Reject,
    Reactivate,
    SetHold,
    ClearHold,
    Cancel,
    RecordAccess,
    EditCustomerInfo,
    Delete
};

namespace OrderDetailActionIdNames {

// "viewLinkedOffer", "workOrder", ... "delete": the names the screens use.
QString name(OrderDetailActionId id);
// None for a name no action has.
std::optional<OrderDetailActionId> fromName(const QString &name);
// "OrderDetailActionId.viewLinkedOffer": diagnostics only.
QString debugText(OrderDetailActionId id);
QStringList names(const std::vector<OrderDetailActionId> &ids);

} // namespace OrderDetailActionIdNames

} // namespace quorvalin
