/*
 * Default behaviour for carrying offer edits into orders, and the process-wide slot that holds the
 * object in use. The virtual methods here finish at once without changing data; installing an
 * object of a derived class changes what later calls through instance() or shared() do. Both
 * accessors read one static pointer, filled on first use, and setInstance keeps it from becoming
 * null.
 */
#include "features/offers/services/offer_linked_order_sync.h"

namespace quorvalin {

namespace {

std::shared_ptr<OfferLinkedOrderSync> &installedOfferLinkedOrderSync()
{
    static std::shared_ptr<OfferLinkedOrderSync> sync = std::make_shared<OfferLinkedOrderSync>();
    return sync;
}

} // namespace

QCoro::Task<std::vector<Order>> OfferLinkedOrderSync::syncContactsFromOffer(Offer offer)
{
    Q_UNUSED(offer);
    co_return std::vector<Order>{};
}

QCoro::Task<int> OfferLinkedOrderSync::syncPricingFromOffer(Offer offer, std::optional<DiscountRequest> request)
{
    Q_UNUSED(offer);
    Q_UNUSED(request);
    co_return 0;
}

void OfferLinkedOrderSync::replaceOrderInCache(const Order &order)
{
    Q_UNUSED(order);
}

QCoro::Task<std::vector<OfferLinkedRevision>> OfferLinkedOrderSync::revisionsOfOrder(QString orderId)
{
    Q_UNUSED(orderId);
    co_return std::vector<OfferLinkedRevision>{};
}

QCoro::Task<std::vector<OfferLinkedRevision>> OfferLinkedOrderSync::membersSharingOffer(OfferLinkedRevision revision)
{
    // The revision itself comes back, so a caller that loops over the members still handles it.
    co_return std::vector<OfferLinkedRevision>{revision};
}

QCoro::Task<void> OfferLinkedOrderSync::updateOperationalCostInclVat(QString revisionId, double costInclVat)
{
    Q_UNUSED(revisionId);
    Q_UNUSED(costInclVat);
    co_return;
}

OfferLinkedOrderSync &OfferLinkedOrderSync::instance()
{
    // The reference does not own the object; work that may suspend across setInstance has to hold
    // shared().
    return *installedOfferLinkedOrderSync();
}

std::shared_ptr<OfferLinkedOrderSync> OfferLinkedOrderSync::shared()
{
    return installedOfferLinkedOrderSync();
}

void OfferLinkedOrderSync::setInstance(std::shared_ptr<OfferLinkedOrderSync> sync)
{
    installedOfferLinkedOrderSync() = sync ? std::move(sync) : std::make_shared<OfferLinkedOrderSync>();
}

} // namespace quorvalin
