/*
 * Finds the offer a revision is compared with by trying several sources in turn and stopping at
 * the first usable id. resolveBaselineOfferId() does the search; resolveBaselineOffer() runs it
 * and then loads the offer found. The overloads without stores take them from the registry and
 * pass them on. The stores are plain pointers that nothing here owns, so they must outlive the
 * awaited task.
 */
#include "features/order_revisions/services/order_revision_baseline_resolver.h"

#include "core/app/app_repository_registry.h"
#include "features/offers/repositories/offer_repository.h"
#include "features/order_revisions/models/order_revision_status.h"
#include "features/orders/repositories/order_revision_repository.h"
#include "features/orders/repositories/financial_record_repository.h"

#include <algorithm>
#include <vector>

namespace quorvalin {

namespace {

// A revision in another status never takes the order's active offer as its baseline in the last
// step of the search.
bool isPendingStatus(OrderRevisionStatus status)
{
    return status == OrderRevisionStatus::pendingOffer || status == OrderRevisionStatus::pendingCustomerApproval;
}

// Treats an empty id like a missing one, so the search moves on instead of ending with a blank.
std::optional<QString> nonEmpty(const std::optional<QString> &id)
{
    if (id && !id->isEmpty())
        return id;
    return std::nullopt;
}

} // namespace

OrderRevisionBaselineStores OrderRevisionBaselineStores::fromRegistry()
{
    return OrderRevisionBaselineStores{.revisions = AppRepositoryRegistry::orderRevisionRepository(),
                                       .financialRecords = AppRepositoryRegistry::financialRecordRepository(),
                                       .offers = AppRepositoryRegistry::offerRepository()};
}

QCoro::Task<std::optional<QString>> OrderRevisionBaselineResolver::resolveBaselineOfferId(Order order, OrderRevision revision,
                                                                                          std::optional<Offer> revisionOffer)
{
    auto resolving = resolveBaselineOfferId(std::move(order), std::move(revision), std::move(revisionOffer),
                                            OrderRevisionBaselineStores::fromRegistry());
    const std::optional<QString> id = co_await resolving;
    co_return id;
}

// Order, revision and offer are taken by value because they are still read after the awaits, when
// a caller's references might no longer hold.
QCoro::Task<std::optional<QString>> OrderRevisionBaselineResolver::resolveBaselineOfferId(Order order, OrderRevision revision,
                                                                                          std::optional<Offer> revisionOffer,
                                                                                          OrderRevisionBaselineStores stores)
{
    // The parent link comes with the offer at hand, so this path ends before a store is read.
    if (revisionOffer) {
        if (const std::optional<QString> parent = nonEmpty(revisionOffer->parentOfferId()))
            co_return parent;
    }
    // Revision 3 looks for number 2 and revision 1 for number 0. Revision 0 gives -1 and skips
    // both reads.
    const int previous = revision.revisionNumber() - 1;
    if (previous >= 0) {
        auto readingRecord = stores.financialRecords->getFinancialRecord(order.id(), previous);
        const std::optional<FinancialRecord> record = co_await readingRecord;
        // A record without a source offer id does not end the search; the stored revisions are
        // asked next.
        if (record && !record->sourceOfferId().isEmpty())
            co_return record->sourceOfferId();
        auto readingRevisions = stores.revisions->getRevisionsByOrderId(order.id());
        const std::vector<OrderRevision> revisions = co_await readingRevisions;
        // Number and offer id are tested together: a match without an offer is passed over, and
        // another entry with the same number can still be found. It also guarantees that the id
        // dereferenced below has a value.
        const auto found = std::find_if(revisions.begin(), revisions.end(), [&](const OrderRevision &candidate) {
            return candidate.revisionNumber() == previous && nonEmpty(candidate.revisionOfferId());
        });
        if (found != revisions.end()) {
            const QString offerId = *found->revisionOfferId();
            co_return offerId;
        }
    }
    // A pending revision ahead of the applied one is measured against what the order holds now.
    if (revision.revisionNumber() > 1 && isPendingStatus(revision.status())
        && order.activeRevisionNumber() < revision.revisionNumber())
        co_return order.activeSourceOfferId().value_or(order.sourceOfferId());
    // Say the order has source offer A and active offer B, is at revision 1, and the steps above
    // found nothing. Pending revision 2 gives B, since 1 < 2. Once the order is at revision 2, the
    // test 2 < 2 fails and A is returned.
    co_return order.sourceOfferId();
}

QCoro::Task<std::optional<Offer>> OrderRevisionBaselineResolver::resolveBaselineOffer(Order order, OrderRevision revision,
                                                                                      std::optional<Offer> revisionOffer)
{
    auto resolving = resolveBaselineOffer(std::move(order), std::move(revision), std::move(revisionOffer),
                                          OrderRevisionBaselineStores::fromRegistry());
    const std::optional<Offer> offer = co_await resolving;
    co_return offer;
}

QCoro::Task<std::optional<Offer>> OrderRevisionBaselineResolver::resolveBaselineOffer(Order order, OrderRevision revision,
                                                                                      std::optional<Offer> revisionOffer,
                                                                                      OrderRevisionBaselineStores stores)
{
    // The stores are copied, not moved, because the offer repository is needed again after the
    // search.
    auto resolving = resolveBaselineOfferId(std::move(order), std::move(revision), std::move(revisionOffer), stores);
    const std::optional<QString> id = co_await resolving;
    // The fallbacks of the search can return an empty id as a present value, so testing the
    // optional alone would not be enough.
    if (!id || id->isEmpty())
        co_return std::nullopt;
    auto reading = stores.offers->getOfferById(*id);
    const std::optional<Offer> offer = co_await reading;
    co_return offer;
}

} // namespace quorvalin
