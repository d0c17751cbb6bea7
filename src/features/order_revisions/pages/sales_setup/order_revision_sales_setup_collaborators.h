#pragma once

#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <vector>

namespace quorvalin {

// What the revision sales setup page reaches outside itself: the cost of one order and the two
// lookups of the numbering. Gathered in one object so that tests replace all of them at once.
class OrderRevisionSalesSetupCollaborators {
public:
    virtual ~OrderRevisionSalesSetupCollaborators() = default;

    // The operational cost of one order with the settings now.
    virtual double operationalCostInclVat(const Order &order, const Offer &offer);
    virtual QCoro::Task<QString> resolveRootOfferNumber(Offer offer);
    virtual QCoro::Task<std::vector<OrderRevision>> pendingMembers(OrderRevision revision);

    static OrderRevisionSalesSetupCollaborators &instance();
    // The same object, for work that outlives a replacement by a test.
    static std::shared_ptr<OrderRevisionSalesSetupCollaborators> shared();
    // Null puts the default back (tests).
    static void setInstance(std::shared_ptr<OrderRevisionSalesSetupCollaborators> collaborators);
};

} // namespace quorvalin
