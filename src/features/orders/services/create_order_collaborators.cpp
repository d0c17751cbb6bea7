/*
 * Forwards each need of order creation to the application's registry, controllers and lookup, and
 * holds the one installed collaborators object. The accessors and setInstance share a single
 * function-local static, so a replacement is seen from the next call on.
 */
#include "features/orders/services/create_order_collaborators.h"

#include "core/app/app_repository_registry.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/orders/controllers/orders_list_controller.h"
#include "features/orders/repositories/order_source_offer_lookup.h"

#include <QUuid>

namespace quorvalin {

namespace {

// Returns the pointer itself by reference so that setInstance can assign to it. The default object
// is made on first use.
std::shared_ptr<CreateOrderCollaborators> &installedCreateOrderCollaborators()
{
    static std::shared_ptr<CreateOrderCollaborators> collaborators = std::make_shared<CreateOrderCollaborators>();
    return collaborators;
}

} // namespace

OrderRepository *CreateOrderCollaborators::orderRepository()
{
    return AppRepositoryRegistry::orderRepository();
}

OfferRepository *CreateOrderCollaborators::offerRepository()
{
    return AppRepositoryRegistry::offerRepository();
}

std::optional<AppUser> CreateOrderCollaborators::currentUser()
{
    return AuthController::instance().currentUser();
}

QCoro::Task<std::vector<Order>> CreateOrderCollaborators::loadOrdersForOffer(QString offerId)
{
    auto loading = OrderSourceOfferLookup::loadOrdersForOffer(std::move(offerId));
    std::vector<Order> orders = co_await loading;
    co_return orders;
}

QCoro::Task<void> CreateOrderCollaborators::reloadOrdersList()
{
    auto loading = OrdersListController::instance().loadOrders();
    co_await loading;
}

QString CreateOrderCollaborators::newOrderId()
{
    // QUuid::createUuid gives a random (version 4) UUID.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The reference does not keep the object alive: after setInstance it may dangle, so a coroutine
// that suspends in between holds the result of shared instead.
CreateOrderCollaborators &CreateOrderCollaborators::instance()
{
    return *installedCreateOrderCollaborators();
}

std::shared_ptr<CreateOrderCollaborators> CreateOrderCollaborators::shared()
{
    return installedCreateOrderCollaborators();
}

void CreateOrderCollaborators::setInstance(std::shared_ptr<CreateOrderCollaborators> collaborators)
{
    // Null is swapped for a fresh default, so the stored pointer is not left empty and instance
    // can dereference it unchecked.
    installedCreateOrderCollaborators() =
        collaborators ? std::move(collaborators) : std::make_shared<CreateOrderCollaborators>();
}

} // namespace quorvalin
