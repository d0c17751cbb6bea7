/*
 * Answers the offers feature's calls about orders by passing them to the contact and pricing
 * syncs, the orders list controller and the revision repository. Revisions cross this border as
 * OfferLinkedRevision values, so the offers side never handles an OrderRevision here. Each
 * coroutine first copies the dependencies into its own frame and works from that copy until it
 * finishes.
 */
#include "features/orders/services/orders_offer_linked_order_sync.h"

#include "features/order_revisions/repositories/order_revision_repository.h"
#include "features/orders/controllers/orders_list_controller.h"
#include "features/orders/services/offer_linked_order_contact_sync_service.h"
#include "features/orders/services/offer_linked_order_pricing_sync_service.h"

#include <memory>

namespace quorvalin {

namespace {

// Carries over just the id, the revision offer's id and the operational cost with VAT. Code that
// needs more of a revision has to read it again by id, as membersSharingOffer does.
OfferLinkedRevision offerLinkedRevisionOf(const OrderRevision &revision)
{
    return OfferLinkedRevision{revision.id(), revision.revisionOfferId(), revision.operationalCostInclVat()};
}

// Keeps the order and number of the revisions, so an empty list stays empty.
std::vector<OfferLinkedRevision> offerLinkedRevisionsOf(const std::vector<OrderRevision> &revisions)
{
    std::vector<OfferLinkedRevision> linked;
    linked.reserve(revisions.size());
    for (const OrderRevision &revision : revisions)
        linked.push_back(offerLinkedRevisionOf(revision));
    return linked;
}

} // namespace

OrdersOfferLinkedOrderSync::OrdersOfferLinkedOrderSync() : OrdersOfferLinkedOrderSync(OfferLinkedOrderSyncDependencies::fromRegistry()) {}

OrdersOfferLinkedOrderSync::OrdersOfferLinkedOrderSync(OfferLinkedOrderSyncDependencies dependencies)
    : m_dependencies(std::move(dependencies))
{
}

QCoro::Task<std::vector<Order>> OrdersOfferLinkedOrderSync::syncContactsFromOffer(Offer offer)
{
    // A copy: the sync may be replaced while the run waits.
    const OfferLinkedOrderSyncDependencies dependencies = m_dependencies;
    auto syncing = OfferLinkedOrderContactSyncService::syncFromOffer(std::move(offer), dependencies);
    const std::vector<Order> updated = co_await syncing;
    co_return updated;
}

QCoro::Task<int> OrdersOfferLinkedOrderSync::syncPricingFromOffer(Offer offer, std::optional<DiscountRequest> request)
{
    Q_UNUSED(request);
    // The copy lives in the coroutine's frame, so it stays valid across the wait even if this
    // object is destroyed meanwhile.
    const OfferLinkedOrderSyncDependencies dependencies = m_dependencies;
    auto syncing = OfferLinkedOrderPricingSyncService::syncFromOffer(std::move(offer), dependencies);
    const int updated = co_await syncing;
    co_return updated;
}

void OrdersOfferLinkedOrderSync::replaceOrderInCache(const Order &order)
{
    OrdersListController::instance().replaceOrderInCache(order);
}

QCoro::Task<std::vector<OfferLinkedRevision>> OrdersOfferLinkedOrderSync::revisionsOfOrder(QString orderId)
{
    const OfferLinkedOrderSyncDependencies dependencies = m_dependencies;
    auto reading = dependencies.requireOrderRevisionRepository().getRevisionsByOrderId(orderId);
    const std::vector<OrderRevision> revisions = co_await reading;
    co_return offerLinkedRevisionsOf(revisions);
}

QCoro::Task<std::vector<OfferLinkedRevision>> OrdersOfferLinkedOrderSync::membersSharingOffer(OfferLinkedRevision revision)
{
    const OfferLinkedOrderSyncDependencies dependencies = m_dependencies;
    // The caller's value has only three fields, while the group lookup takes a whole
    // OrderRevision, so the stored one is fetched first.
    auto reading = dependencies.requireOrderRevisionRepository().getRevisionById(revision.id);
    const std::optional<OrderRevision> stored = co_await reading;
    // Without a stored revision or a configured group lookup, the answer is the caller's own value
    // unchanged, including the cost it came with. Otherwise the costs are those of the looked-up
    // members.
    if (!stored || !dependencies.membersSharingOffer)
        co_return std::vector<OfferLinkedRevision>{revision};
    auto resolving = dependencies.membersSharingOffer(*stored);
    const std::vector<OrderRevision> members = co_await resolving;
    // The members are passed on as the lookup returned them; nothing is added or filtered here.
    co_return offerLinkedRevisionsOf(members);
}

QCoro::Task<void> OrdersOfferLinkedOrderSync::updateOperationalCostInclVat(QString revisionId, double costInclVat)
{
    const OfferLinkedOrderSyncDependencies dependencies = m_dependencies;
    auto writing = dependencies.requireOrderRevisionRepository().updateOperationalCostInclVat(revisionId, costInclVat);
    co_await writing;
}

// Each call builds a new sync from the registry's dependencies and hands it over under shared
// ownership.
void OrdersOfferLinkedOrderSync::install()
{
    OfferLinkedOrderSync::setInstance(std::make_shared<OrdersOfferLinkedOrderSync>());
}

} // namespace quorvalin
