// STUB: owned by the workflow engineer, who replaces this file whole.
#include "features/orders/widgets/order_delete_confirm_sheet.h"

namespace quorvalin {

QCoro::Task<bool> showOrderDeleteConfirmSheet(QQuickItem *)
{
    co_return false;
}

} // namespace quorvalin
