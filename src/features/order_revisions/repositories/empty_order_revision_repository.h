#pragma once

#include "features/order_revisions/repositories/order_revision_repository.h"

namespace quorvalin {

// The revision store until revisions are kept: no order has a revision.
class EmptyOrderRevisionRepository final : public OrderRevisionRepository {
public:
    QCoro::Task<std::optional<OrderRevision>> getRevisionById(QString revisionId) override;
    QCoro::Task<std::vector<OrderRevision>> getRevisionsByOrderId(QString orderId) override;
    QCoro::Task<std::optional<OrderRevision>> getPendingRevisionByOrderId(QString orderId) override;
    QCoro::Task<QSet<QString>> getPendingRevisionOrderIds() override;
    // One empty set, never inside this call, then nothing more.
    CloudListenerRegistration watchRevisionBadgeSets(BadgeSetsWatcher onSets, WatchErrorHandler onError) override;
    QCoro::Task<OrderRevisionBadgeSets> getRevisionBadgeSets() override;
    QCoro::Task<int> allocateNextRevisionNumber(QString orderId) override;
    // Keeps nothing.
    QCoro::Task<void> saveRevision(OrderRevision revision) override;
    QCoro::Task<void> updateOperationalCostInclVat(QString revisionId, double amount) override;
};

} // namespace quorvalin
