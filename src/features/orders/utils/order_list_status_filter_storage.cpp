/*
 * Holds the fixed tables that tie each status choice to its stored name and its translation key.
 * The two arrays set the order in which other code walks the choices, so selection labels and
 * stored lists follow it. Reading a name searches the same function that writes it, which keeps
 * both directions in step.
 */
#include "features/orders/utils/order_list_status_filter_storage.h"

namespace quorvalin::OrderListStatusFilterStorage {

const std::array<OrderListStatusFilter, 6> &values()
{
    // Built once on first use and kept until the program ends, so the returned reference stays
    // valid.
    static const std::array<OrderListStatusFilter, 6> all{
        OrderListStatusFilter::All,          OrderListStatusFilter::PendingApproval, OrderListStatusFilter::OnHold,
        OrderListStatusFilter::InProduction, OrderListStatusFilter::Completed,       OrderListStatusFilter::Cancelled};
    return all;
}

const std::array<OrderListStatusFilter, 5> &statuses()
{
    // Leaves out All, which stands for the whole set and is not a member of a selection. A new
    // status must be added here and in values(), with both array sizes raised.
    static const std::array<OrderListStatusFilter, 5> five{OrderListStatusFilter::PendingApproval, OrderListStatusFilter::OnHold,
                                                           OrderListStatusFilter::InProduction, OrderListStatusFilter::Completed,
                                                           OrderListStatusFilter::Cancelled};
    return five;
}

// These names are persisted, so changing one makes text saved earlier unreadable: fromStorageValue
// then returns none.
QString storageValue(OrderListStatusFilter filter)
{
    switch (filter) {
    case OrderListStatusFilter::All:
        return QStringLiteral("all");
    case OrderListStatusFilter::PendingApproval:
        return QStringLiteral("pendingApproval");
    case OrderListStatusFilter::OnHold:
        return QStringLiteral("onHold");
    case OrderListStatusFilter::InProduction:
        return QStringLiteral("inProduction");
    case OrderListStatusFilter::Completed:
        return QStringLiteral("completed");
    case OrderListStatusFilter::Cancelled:
        return QStringLiteral("cancelled");
    }
    // Only a value outside the enum gets here.
    return QString();
}

std::optional<OrderListStatusFilter> fromStorageValue(const QString &text)
{
    // The comparison is case-sensitive, so "onhold" finds nothing.
    for (OrderListStatusFilter filter : values()) {
        if (storageValue(filter) == text)
            return filter;
    }
    return std::nullopt;
}

// Returns a translation key and not display text; callers pass it through LabelTranslation.
QString labelKey(OrderListStatusFilter filter)
{
    switch (filter) {
    case OrderListStatusFilter::All:
        return QStringLiteral("orders_filter_all");
    case OrderListStatusFilter::PendingApproval:
        return QStringLiteral("orders_filter_pending_approval");
    case OrderListStatusFilter::OnHold:
        return QStringLiteral("orders_filter_on_hold");
    case OrderListStatusFilter::InProduction:
        return QStringLiteral("orders_filter_in_production");
    case OrderListStatusFilter::Completed:
        return QStringLiteral("orders_filter_completed");
    case OrderListStatusFilter::Cancelled:
        return QStringLiteral("orders_filter_cancelled");
    }
    return QString();
}

} // namespace quorvalin::OrderListStatusFilterStorage
