// STUB: owned by the detail engineer, who replaces this file whole.
#include "features/orders/pages/order_detail/order_detail_page_route.h"

#include <QDebug>

namespace quorvalin {

QCoro::Task<void> OrderDetailPageRoute::open(QQuickItem *, Order order, OrderUpdated, bool)
{
    qDebug().noquote() << "Order detail page is not built yet; nothing opens for" << order.id();
    co_return;
}

} // namespace quorvalin
