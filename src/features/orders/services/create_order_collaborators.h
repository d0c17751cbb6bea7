#pragma once

#include "features/auth/models/app_user.h"
#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace quorvalin {

class OfferRepository;
class OrderRepository;

// What order creation reaches outside itself: the two stores, the signed-in user, the lookup
// of an offer's orders, the orders list and the new order ids. Gathered in one object so that
// tests put fakes in place of all of them at once.
class CreateOrderCollaborators {
public:
    virtual ~CreateOrderCollaborators() = default;

    // The registry's stores; null while none is made.
    virtual OrderRepository *orderRepository();
    virtual OfferRepository *offerRepository();
    virtual std::optional<AppUser> currentUser();
    // The orders made from or governed by the offer; failures reach the caller.
    virtual QCoro::Task<std::vector<Order>> loadOrdersForOffer(QString offerId);
    // One reload of the orders list after new orders were stored.
    virtual QCoro::Task<void> reloadOrdersList();
    // A new random version-4 UUID.
    virtual QString newOrderId();

    static CreateOrderCollaborators &instance();
    // The same object, for work that outlives a replacement by a test.
    static std::shared_ptr<CreateOrderCollaborators> shared();
    // Null puts the default back (tests).
    static void setInstance(std::shared_ptr<CreateOrderCollaborators> collaborators);
};

} // namespace quorvalin
