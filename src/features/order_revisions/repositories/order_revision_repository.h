#pragma once

#include "features/order_revisions/models/order_revision.h"
#include "features/order_revisions/models/order_revision_badge_sets.h"
#include "platform/cloud/cloud_listener_registration.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <vector>

namespace quorvalin {

// Revisions of production orders, in the cloud with a local copy or only locally.
class OrderRevisionRepository {
public:
    using BadgeSetsWatcher = std::function<void(const OrderRevisionBadgeSets &)>;
    using WatchErrorHandler = std::function<void(std::exception_ptr)>;

    virtual ~OrderRevisionRepository() = default;

    // The order's revisions by revision number. A cloud read that fails or finds none answers
    // from the local copy.
    virtual QCoro::Task<std::vector<OrderRevision>> getRevisionsByOrderId(QString orderId) = 0;
    // Live badge sets until the registration is removed.
    virtual CloudListenerRegistration watchRevisionBadgeSets(BadgeSetsWatcher onSets, WatchErrorHandler onError) = 0;
    virtual QCoro::Task<OrderRevisionBadgeSets> getRevisionBadgeSets() = 0;
};

} // namespace quorvalin
