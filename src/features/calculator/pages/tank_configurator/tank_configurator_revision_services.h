#pragma once

#include "features/auth/models/app_user.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/orders/models/order.h"
#include "features/order_revisions/models/order_revision_requested_configuration.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <memory>
#include <optional>

class QQuickItem;

namespace quorvalin {

// What the configurator's revision request needs of the order revision feature: the sibling
// lookups, the siblings sheet and the revision controller's submission. The feature installs its
// own services; until then the built-in ones find no siblings and refuse to submit with a clear
// failure, so nothing is written half-way.
class TankConfiguratorRevisionServices {
public:
    virtual ~TankConfiguratorRevisionServices() = default;

    // The orders made from the offer, sorted by unit index.
    virtual QCoro::Task<QList<Order>> ordersBySourceOfferId(QString sourceOfferId);
    // Of the candidate orders, the ids of those that have a pending revision.
    virtual QCoro::Task<QSet<QString>> pendingRevisionOrderIds(QStringList candidateOrderIds);
    // The other orders of the order's offer that are not excluded and that the user may revise,
    // sorted by unit index.
    virtual QList<Order> eligibleSiblings(const Order &order, const QSet<QString> &excludedOrderIds, const QList<Order> &candidates,
                                          const std::optional<AppUser> &user);
    // The orders the user picked on the siblings sheet; none when the sheet was dismissed.
    virtual QCoro::Task<std::optional<QList<Order>>> showSiblingsSheet(QQuickItem *context, QList<Order> siblings);
    // Saves one revision for the order and each sibling and answers the order's new revision;
    // none, without writing, when one of the orders may not be revised.
    virtual QCoro::Task<std::optional<OrderRevision>> submitRevisionRequest(Order order, QList<Order> siblings,
                                                                            OrderRevisionRequestedConfiguration configuration);

    static TankConfiguratorRevisionServices &current();
    // nullptr: the built-in services again.
    static void install(std::unique_ptr<TankConfiguratorRevisionServices> services);
};

} // namespace quorvalin
