#pragma once

#include "features/order_revisions/repositories/order_revision_repository.h"

namespace quorvalin {

// The revision store until revisions are kept: no order has a revision.
class EmptyOrderRevisionRepository final : public OrderRevisionRepository {
public:
    QCoro::Task<std::vector<OrderRevision>> getRevisionsByOrderId(QString orderId) override;
    // One empty set, never inside this call, then nothing more.
    CloudListenerRegistration watchRevisionBadgeSets(BadgeSetsWatcher onSets, WatchErrorHandler onError) override;
    QCoro::Task<OrderRevisionBadgeSets> getRevisionBadgeSets() override;
};

} // namespace quorvalin
