/*
 * Supplies the offer-linked syncs with their lookups and turns an absent store into an error.
 * fromRegistry fills every slot with a function that asks the registry when it is called, not when
 * the struct is built. The require methods treat an unset slot and a null store alike, so their
 * callers can use the returned reference without a check.
 */
#include "features/orders/services/offer_linked_order_sync_dependencies.h"

#include "core/app/app_repository_registry.h"
#include "features/order_revisions/repositories/order_revision_repository.h"
#include "features/order_revisions/services/order_revision_group_resolver.h"
#include "features/orders/repositories/financial_record_repository.h"
#include "features/orders/repositories/order_repository.h"
#include "features/orders/repositories/order_source_offer_lookup.h"
#include "platform/errors/state_error.h"

namespace quorvalin {

OfferLinkedOrderSyncDependencies OfferLinkedOrderSyncDependencies::fromRegistry()
{
    OfferLinkedOrderSyncDependencies dependencies;
    dependencies.loadOrdersForOffer = [](QString offerId) { return OrderSourceOfferLookup::loadOrdersForOffer(std::move(offerId)); };
    // The pointer is fetched on each call, so a store opened after this struct was made is still
    // found.
    dependencies.orderRepository = [] { return AppRepositoryRegistry::orderRepository(); };
    dependencies.financialRecordRepository = [] { return AppRepositoryRegistry::financialRecordRepository(); };
    dependencies.orderRevisionRepository = [] { return AppRepositoryRegistry::orderRevisionRepository(); };
    // This slot and loadOrdersForOffer have no require method. A struct put together by hand must
    // fill them before use, as calling an empty std::function throws std::bad_function_call.
    dependencies.membersSharingOffer = [](OrderRevision revision) { return OrderRevisionGroupResolver::membersSharingOffer(std::move(revision)); };
    return dependencies;
}

OrderRepository &OfferLinkedOrderSyncDependencies::requireOrderRepository() const
{
    // The slot is tested first because it may be unset, which would otherwise end in
    // std::bad_function_call rather than the message below.
    OrderRepository *repository = orderRepository ? orderRepository() : nullptr;
    if (!repository)
        throw StateError(QStringLiteral("No order store is open to bring the offer's orders up to date."));
    return *repository;
}

FinancialRecordRepository &OfferLinkedOrderSyncDependencies::requireFinancialRecordRepository() const
{
    // Nothing is cached between calls, so a sync over several orders asks for the store again each
    // time.
    FinancialRecordRepository *repository = financialRecordRepository ? financialRecordRepository() : nullptr;
    if (!repository)
        throw StateError(QStringLiteral("No financial record store is open to bring the offer's records up to date."));
    return *repository;
}

OrderRevisionRepository &OfferLinkedOrderSyncDependencies::requireOrderRevisionRepository() const
{
    // Follows the same two steps as the other stores: an unset slot becomes null, and null becomes
    // the error.
    OrderRevisionRepository *repository = orderRevisionRepository ? orderRevisionRepository() : nullptr;
    if (!repository)
        throw StateError(QStringLiteral("No revision store is open to reach the order's revisions."));
    return *repository;
}

} // namespace quorvalin
