#pragma once

#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace quorvalin {

// The offer an order was built to before a revision: the one the revision is measured against
// and the one a revert goes back to.
class OrderRevisionBaselineResolver {
public:
    static QCoro::Task<std::optional<QString>> resolveBaselineOfferId(Order order, OrderRevision revision,
                                                                      std::optional<Offer> revisionOffer);
    // None when the id is absent or empty (no offer read) or names no stored offer.
    static QCoro::Task<std::optional<Offer>> resolveBaselineOffer(Order order, OrderRevision revision, std::optional<Offer> revisionOffer);
};

} // namespace quorvalin
