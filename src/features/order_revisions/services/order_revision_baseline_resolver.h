#pragma once

#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace quorvalin {

class FinancialRecordRepository;
class OfferRepository;
class OrderRevisionRepository;

// The stores the baseline is read from; the registry's by default.
struct OrderRevisionBaselineStores {
    OrderRevisionRepository *revisions = nullptr;
    FinancialRecordRepository *financialRecords = nullptr;
    OfferRepository *offers = nullptr;

    static OrderRevisionBaselineStores fromRegistry();
};

// The offer an order was built to before a revision: the one the revision is measured against
// and the one a revert goes back to. Read failures reach the caller.
class OrderRevisionBaselineResolver {
public:
    // In turn: the revision offer's parent; the source offer of the financial record of the
    // previous revision; the offer of the previous revision; for a pending revision ahead of the
    // order's active one, the order's active offer; else the order's source offer. The last two
    // are returned even when empty.
    static QCoro::Task<std::optional<QString>> resolveBaselineOfferId(Order order, OrderRevision revision,
                                                                      std::optional<Offer> revisionOffer);
    static QCoro::Task<std::optional<QString>> resolveBaselineOfferId(Order order, OrderRevision revision,
                                                                      std::optional<Offer> revisionOffer,
                                                                      OrderRevisionBaselineStores stores);
    // None when the id is absent or empty (no offer read) or names no stored offer.
    static QCoro::Task<std::optional<Offer>> resolveBaselineOffer(Order order, OrderRevision revision, std::optional<Offer> revisionOffer);
    static QCoro::Task<std::optional<Offer>> resolveBaselineOffer(Order order, OrderRevision revision, std::optional<Offer> revisionOffer,
                                                                  OrderRevisionBaselineStores stores);
};

} // namespace quorvalin
