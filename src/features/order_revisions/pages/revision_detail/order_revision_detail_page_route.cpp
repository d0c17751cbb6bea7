#include "features/order_revisions/pages/revision_detail/order_revision_detail_page_route.h"

namespace quorvalin {

QCoro::Task<OrderRevisionDetailPageResult> OrderRevisionDetailPageRoute::open(QQuickItem *, Order, OrderRevision, OrderUpdated,
                                                                              CreateRevisionOffer)
{
    co_return OrderRevisionDetailPageResult{};
}

} // namespace quorvalin
