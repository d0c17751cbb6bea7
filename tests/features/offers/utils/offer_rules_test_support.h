/*
 * Builds ready-made offers, members, orders and discount requests for the tests of the offer
 * rules. Each builder fills in ordinary values and lets the caller change what its case is about.
 * The records fit together through fixed ids: orders and requests point at the offer's default id,
 * and the offer belongs to m-owner, so changing one of these values means changing the others.
 */
#pragma once

#include "features/auth/models/app_user.h"
#include "features/offers/models/discount_request.h"
#include "features/offers/models/offer.h"
#include "features/orders/models/order.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace quorvalin::test {

// Records for the tables of the offer rules: an ordinary module offer of member "m-owner",
// changed by the case.
inline Offer ruleOffer(const std::function<void(Offer::Fields &)> &edit = {})
{
    Offer::Fields fields;
    fields.id = QStringLiteral("18F2A3C4B10");
    fields.offerNumber = QStringLiteral("18F2A3C4B10");
    fields.customerTitle = QStringLiteral("Acme Su");
    fields.date = QDateTime(QDate(2024, 3, 5), QTime(9, 7), Qt::LocalTime);
    fields.aFull = 3;
    fields.bFull = 2;
    fields.hFull = 2;
    fields.createdByUserId = QStringLiteral("m-owner");
    fields.currency = QStringLiteral("TL");
    // Calling an empty std::function throws, hence the check for the default argument. The edit
    // runs last, so it can override any value set above.
    if (edit)
        edit(fields);
    return Offer(std::move(fields));
}

inline AppUser ruleMember(const QString &id, const AppUserChanges &flags = {})
{
    return AppUser(id, QStringLiteral("Member ") + id, id + QStringLiteral("@firma.test")).copyWith(flags);
}

inline Order ruleOrder(const QString &id, int unitIndex, OrderStatus status = OrderStatus::approved)
{
    Order::Fields fields;
    fields.id = id;
    // Matches the id ruleOffer() sets by default; an offer whose id was edited won't be linked to
    // this order.
    fields.sourceOfferId = QStringLiteral("18F2A3C4B10");
    fields.sourceOfferUnitIndex = unitIndex;
    fields.status = status;
    return Order(std::move(fields));
}

inline DiscountRequest ruleRequest(const QString &requestedBy, const QString &assignedManager,
                                   DiscountRequestStatus status = DiscountRequestStatus::pending,
                                   bool fromExistingOfferDetail = false)
{
    DiscountRequest::Fields fields;
    fields.id = QStringLiteral("request-1");
    // Also the default offer's id, so the request belongs to an unedited ruleOffer().
    fields.offerId = QStringLiteral("18F2A3C4B10");
    fields.requestedByUserId = requestedBy;
    fields.assignedManagerUserId = assignedManager;
    fields.reason = QStringLiteral("Repeat customer");
    fields.status = status;
    fields.requestedFromExistingOfferDetail = fromExistingOfferDetail;
    return DiscountRequest(std::move(fields));
}

} // namespace quorvalin::test
