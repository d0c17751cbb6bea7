/*
 * Turns a picked list of user ids into stored grants for an offer or an order. An offer takes a
 * single repository write. An order is written first; then its stored record and its revisions are
 * read to find the linked offers, and those receive the same list one at a time. The normalising
 * rule and the choice of linked offers lie in RecordAccessPolicy, so the code here decides only
 * the order of checks, reads and writes.
 */
#include "features/record_access/services/record_access_service.h"

#include "core/app/app_repository_registry.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/offers/repositories/offer_repository.h"
#include "features/offers/utils/record_access_policy.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/orders/repositories/order_revision_repository.h"
#include "features/orders/models/order.h"
#include "features/orders/repositories/order_repository.h"
#include "platform/errors/state_error.h"

#include <memory>
#include <vector>

namespace quorvalin {

namespace {

// The holder is a function-local static, so it is built on the first call and shared by instance()
// and resetInstanceForTests().
std::unique_ptr<RecordAccessService> &sharedRecordAccessService()
{
    static std::unique_ptr<RecordAccessService> service;
    return service;
}

} // namespace

RecordAccessService::RecordAccessService(OfferRepository *offers, OrderRepository *orders, OrderRevisionRepository *revisions)
    : m_offers(offers), m_orders(orders), m_revisions(revisions)
{
}

RecordAccessService &RecordAccessService::instance()
{
    std::unique_ptr<RecordAccessService> &service = sharedRecordAccessService();
    // The registry's repositories are read only here. The service keeps those pointers, so a
    // repository registered later is not seen until the holder has been reset.
    if (!service) {
        service = std::make_unique<RecordAccessService>(AppRepositoryRegistry::offerRepository(), AppRepositoryRegistry::orderRepository(),
                                                        AppRepositoryRegistry::orderRevisionRepository());
    }
    return *service;
}

void RecordAccessService::resetInstanceForTests()
{
    // References handed out by instance() before this dangle afterwards, so no save may still be
    // running.
    sharedRecordAccessService().reset();
}

OfferRepository &RecordAccessService::requireOffers() const
{
    if (!m_offers)
        throw StateError(QStringLiteral("Record access needs the offer repository, which is not available."));
    return *m_offers;
}

OrderRepository &RecordAccessService::requireOrders() const
{
    if (!m_orders)
        throw StateError(QStringLiteral("Record access needs the order repository, which is not available."));
    return *m_orders;
}

OrderRevisionRepository &RecordAccessService::requireRevisions() const
{
    if (!m_revisions)
        throw StateError(QStringLiteral("Record access needs the order revision repository, which is not available."));
    return *m_revisions;
}

// The parameters are taken by value because the coroutine suspends: its frame then owns the
// copies, and the caller's strings may go while a write is pending.
QCoro::Task<QStringList> RecordAccessService::saveVisibleToUserIds(std::optional<QString> linkedOfferId, QString recordId,
                                                                   RecordAccessTarget target, QStringList ids)
{
    const QStringList normalized = RecordAccessPolicy::normalizedGrantIds(ids);
    if (target == RecordAccessTarget::Offer) {
        auto updating = requireOffers().updateVisibleToUserIds(recordId, normalized);
        co_await updating;
        co_return normalized;
    }
    // All three before the order is written, so that a missing one leaves the order untouched.
    OrderRepository &orders = requireOrders();
    requireRevisions();
    requireOffers();
    auto updating = orders.updateVisibleToUserIds(recordId, normalized);
    co_await updating;
    // The order is already stored at this point. When the sync throws, the caller gets the failure
    // instead of the list, although the order keeps its new grants.
    auto syncing = syncOrderOfferChainAccess(linkedOfferId, recordId, normalized);
    co_await syncing;
    co_return normalized;
}

QCoro::Task<void> RecordAccessService::syncOrderOfferChainAccess(std::optional<QString> offerId, QString orderId, QStringList ids)
{
    // Normalised here too, since this method is public and may be called without
    // saveVisibleToUserIds.
    const QStringList normalized = RecordAccessPolicy::normalizedGrantIds(ids);
    OfferRepository &offers = requireOffers();
    // The whole chain is read before the first offer is written, so a failed read changes no
    // offer.
    auto collecting = readChainOfferIds(offerId, orderId);
    const QStringList chain = co_await collecting;
    // Each write is awaited before the next starts. With three offers and a failure on the second,
    // the first has the new list and the third keeps its old one.
    for (const QString &chainOfferId : chain) {
        auto updating = offers.updateVisibleToUserIds(chainOfferId, normalized);
        co_await updating;
    }
}

QCoro::Task<QStringList> RecordAccessService::readChainOfferIds(std::optional<QString> offerId, QString orderId)
{
    // Both repositories are checked before the first read is started.
    OrderRepository &orders = requireOrders();
    OrderRevisionRepository &revisions = requireRevisions();
    // The one saving the grants may manage the order, so may see it.
    auto reading = orders.getOrderById(orderId, AuthController::instance().currentUser());
    // The order can come back empty; it is passed on as it is, and the policy builds the chain
    // from what there is.
    const std::optional<Order> order = co_await reading;
    auto listing = revisions.getRevisionsByOrderId(orderId);
    const std::vector<OrderRevision> orderRevisions = co_await listing;
    co_return RecordAccessPolicy::orderOfferChainIds(offerId, order, orderRevisions);
}

} // namespace quorvalin
