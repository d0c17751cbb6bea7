/*
 * Converts order detail actions to text names and back through one table, so both directions
 * agree. The lookups scan the table from the start, and the list and debug forms build on the
 * single-name lookup.
 */
#include "features/orders/utils/order_detail_action_id.h"

#include <array>
#include <utility>

namespace quorvalin::OrderDetailActionIdNames {

namespace {

// The size must match the rows: one row too many does not compile, but one too few leaves a
// default pair whose text is null.
constexpr std::array<std::pair<OrderDetailActionId, const char *>, 14> kNames{{
    {OrderDetailActionId::ViewLinkedOffer, "viewLinkedOffer"},
    {OrderDetailActionId::WorkOrder, "workOrder"},
    {OrderDetailActionId::Accounting, "accounting"},
    {OrderDetailActionId::RequestRevision, "requestRevision"},
    {OrderDetailActionId::OpenPendingRevision, "openPendingRevision"},
    {OrderDetailActionId::Approve, "approve"},
    {OrderDetailActionId::Reject, "reject"},
    {OrderDetailActionId::Reactivate, "reactivate"},
    {OrderDetailActionId::SetHold, "setHold"},
    {OrderDetailActionId::ClearHold, "clearHold"},
    {OrderDetailActionId::Cancel, "cancel"},
    {OrderDetailActionId::RecordAccess, "recordAccess"},
    {OrderDetailActionId::EditCustomerInfo, "editCustomerInfo"},
    {OrderDetailActionId::Delete, "delete"},
}};

} // namespace

QString name(OrderDetailActionId id)
{
    for (const auto &[candidate, text] : kNames) {
        if (candidate == id)
            return QString::fromLatin1(text);
    }
    // An id without a row gives an empty string rather than an error.
    return {};
}

// The match is exact and case-sensitive: "approve" finds Approve, while "Approve" finds nothing.
std::optional<OrderDetailActionId> fromName(const QString &name)
{
    for (const auto &[candidate, text] : kNames) {
        if (name == QLatin1String(text))
            return candidate;
    }
    return std::nullopt;
}

QString debugText(OrderDetailActionId id)
{
    return QStringLiteral("OrderDetailActionId.") + name(id);
}

// Order and duplicates are kept, and an id without a row adds an empty string, so the list is as
// long as the input.
QStringList names(const std::vector<OrderDetailActionId> &ids)
{
    QStringList list;
    for (const OrderDetailActionId id : ids)
        list.append(name(id));
    return list;
}

} // namespace quorvalin::OrderDetailActionIdNames
