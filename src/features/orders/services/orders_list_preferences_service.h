#pragma once

#include "features/orders/utils/order_list_status_filter_selection.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace quorvalin {

class PreferenceStore;

// The orders list's own preference: the chosen status selection, per installation.
class OrdersListPreferencesService {
public:
    static inline const QString kStatusFilterKey = QStringLiteral("orders_list_status_filter");

    static OrdersListPreferencesService &instance();

    // Null: the installation's store, looked up at every call.
    explicit OrdersListPreferencesService(PreferenceStore *store = nullptr);

    // None when nothing usable is stored; a failure is logged and reads as none.
    QCoro::Task<std::optional<OrderListStatusFilterSelection>> loadStatusFilterSelection() const;
    // A failure is logged and otherwise ignored.
    QCoro::Task<void> saveStatusFilterSelection(OrderListStatusFilterSelection selection) const;

private:
    PreferenceStore &store() const;

    PreferenceStore *m_store = nullptr;
};

} // namespace quorvalin
