#pragma once

#include "features/offers/models/offer.h"
#include "features/offers/utils/revision_offer_number.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/orders/models/order.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace quorvalin {

// What the revision sales setup hands to the price page: the order being revised, the offer in
// force on it, the revision, and how the revision offer is to be numbered and charged.
struct RevisionOfferContext {
    Order order = Order(Order::Fields{});
    Offer baseOffer;
    std::int64_t offerRevisionNumber = 1;
    QString rootOfferNumber;
    QStringList groupedOrderIds;
    OrderRevision revision = OrderRevision({}, {}, {});
    OrderRevisionReason reason = OrderRevisionReason::assemblySpace;
    // Trimmed.
    QString reasonNote;
    OrderRevisionOperationalCostBearer operationalCostBearer = OrderRevisionOperationalCostBearer::customer;
    // Of the whole revision offer: the cost of one order times the grouped orders.
    double operationalCostInclVat = 0;

    // The revision offer's quantity: the grouped orders when there are 2 or more, else 1.
    std::int64_t revisionQuantity() const { return groupedOrderIds.size() >= 2 ? groupedOrderIds.size() : 1; }

    // A lone unit of a multi-unit offer is numbered per unit; everything else per chain.
    QString revisionOfferNumber() const
    {
        const bool unitScoped = order.sourceOfferQuantity() >= 2 && revisionQuantity() < 2;
        return RevisionOfferNumber::build(unitScoped, offerRevisionNumber, rootOfferNumber,
                                          order.sourceOfferUnitIndex());
    }
};

} // namespace quorvalin

Q_DECLARE_METATYPE(quorvalin::RevisionOfferContext)
