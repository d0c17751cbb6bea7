/*
 * Turns a status selection into one line of text and back. A full selection is written as the
 * single name for All, others as a comma-separated list, and reading accepts both forms. Reading
 * is all or nothing: one bad name rejects the whole text instead of giving a partial selection.
 */
#include "features/orders/utils/order_list_status_filter_selection_storage.h"

#include "features/orders/utils/order_list_status_filter_storage.h"

#include <QStringList>

namespace quorvalin::OrderListStatusFilterSelectionStorage {

QString storageValue(const OrderListStatusFilterSelection &selection)
{
    if (selection.isAllSelected())
        return OrderListStatusFilterStorage::storageValue(OrderListStatusFilter::All);
    QStringList names;
    for (OrderListStatusFilter status : OrderListStatusFilterStorage::statuses()) {
        if (selection.contains(status))
            names.append(OrderListStatusFilterStorage::storageValue(status));
    }
    return names.join(u',');
}

std::optional<OrderListStatusFilterSelection> fromStorageValue(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    if (*text == OrderListStatusFilterStorage::storageValue(OrderListStatusFilter::All))
        return OrderListStatusFilterSelection::all();
    if (text->contains(u',')) {
        // A starting value only; the first part replaces it.
        OrderListStatusFilterSelection selection = OrderListStatusFilterSelection::all();
        bool first = true;
        for (const QString &part : text->split(u',')) {
            const std::optional<OrderListStatusFilter> status = OrderListStatusFilterStorage::fromStorageValue(part.trimmed());
            // All is valid only as the whole text, not inside a list.
            if (!status || *status == OrderListStatusFilter::All)
                return std::nullopt;
            if (first) {
                selection = OrderListStatusFilterSelection::only(*status);
                first = false;
            } else if (!selection.contains(*status)) {
                // The contains test makes repeated names harmless, since toggling a second time
                // would remove the status. For example, "onHold,completed,onHold" gives mask 2,
                // then 10, and stays at 10.
                selection = selection.toggle(*status);
            }
        }
        return selection;
    }
    // Unlike list parts, a single name is matched without trimming.
    const std::optional<OrderListStatusFilter> single = OrderListStatusFilterStorage::fromStorageValue(*text);
    if (!single)
        return std::nullopt;
    return OrderListStatusFilterSelection::only(*single);
}

} // namespace quorvalin::OrderListStatusFilterSelectionStorage
