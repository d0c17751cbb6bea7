#pragma once

#include "features/auth/models/app_user.h"
#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/orders/models/order.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quorvalin {

// Who sees an offer or an order, who may share it, and which grants new records inherit. An
// offer or order is private to its creator unless the member sees all records or is named in
// its visibleToUserIds. Pure; "the creator" always means OfferOwnerIdentity::matchesViewer.
namespace RecordAccessPolicy {

// The see-all test of orders (for offers too), the creator, or the member's id listed exactly.
bool hasOfferAccess(const Offer &offer, const AppUser &user);
bool hasOrderAccess(const Order &order, const AppUser &user);
// The root user, a manager, or the creator.
bool canManageOfferAccess(const Offer &offer, const AppUser &user);
bool canManageOrderAccess(const Order &order, const AppUser &user);

// The offer's grants, plus its creator when a colleague makes the order, so that the offer's
// creator keeps seeing the orders made from it.
QStringList initialOrderGrantsFromOffer(const std::optional<QString> &orderCreatorId, const Offer &offer);
// The grants of the offer and then of the order, then the creators of both (trimmed), leaving
// out empty ids and the revision's creator. Entries of the grant lists are taken as they are.
QStringList initialRevisionOfferGrants(const std::optional<QString> &revisionCreatorId, const Order &order, const Offer &offer);

// A grant list as it is written: trimmed ids without empty ones and repeats, each at its first
// place.
QStringList normalizedGrantIds(const QStringList &ids);
// The offers of an order's chain, each once: the given offer, the order's source offer, its
// active source offer (else the source offer again) and its revisions' offers.
QStringList orderOfferChainIds(const std::optional<QString> &offerId, const std::optional<Order> &order,
                               const std::vector<OrderRevision> &revisions);

} // namespace RecordAccessPolicy

} // namespace quorvalin
