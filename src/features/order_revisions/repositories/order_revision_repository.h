#pragma once

#include "features/order_revisions/models/order_revision.h"
#include "features/order_revisions/models/order_revision_badge_sets.h"
#include "features/order_revisions/repositories/order_revision_read_scope.h"
#include "platform/cloud/cloud_listener_registration.h"

#include <QCoroTask>
#include <QSet>
#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace quorvalin {

// Revisions of production orders, in the cloud with a local copy or only locally.
class OrderRevisionRepository {
public:
    using BadgeSetsWatcher = std::function<void(const OrderRevisionBadgeSets &)>;
    using WatchErrorHandler = std::function<void(std::exception_ptr)>;

    virtual ~OrderRevisionRepository() = default;

    virtual QCoro::Task<std::optional<OrderRevision>> getRevisionById(QString revisionId) = 0;
    // The order's revisions by revision number. A cloud read that fails or finds none answers
    // from the local copy.
    virtual QCoro::Task<std::vector<OrderRevision>> getRevisionsByOrderId(QString orderId) = 0;
    // The pending revision with the highest number, if any.
    virtual QCoro::Task<std::optional<OrderRevision>> getPendingRevisionByOrderId(QString orderId) = 0;
    // The orders of the scope with a pending revision.
    virtual QCoro::Task<QSet<QString>> getPendingRevisionOrderIds(OrderRevisionReadScope scope) = 0;
    // Live badge sets of the scope's orders until the registration is removed.
    virtual CloudListenerRegistration watchRevisionBadgeSets(OrderRevisionReadScope scope, BadgeSetsWatcher onSets,
                                                             WatchErrorHandler onError) = 0;
    virtual QCoro::Task<OrderRevisionBadgeSets> getRevisionBadgeSets(OrderRevisionReadScope scope) = 0;
    // The highest stored number plus 1; reserves nothing.
    virtual QCoro::Task<int> allocateNextRevisionNumber(QString orderId) = 0;
    // Creates or replaces the revision with that id.
    virtual QCoro::Task<void> saveRevision(OrderRevision revision) = 0;
    virtual QCoro::Task<void> updateOperationalCostInclVat(QString revisionId, double amount) = 0;
};

} // namespace quorvalin
