/*
 * Decides whether a revision offer may be written over a stored record, by testing one ground for
 * letting it pass after another and throwing when none holds.
 */
#include "features/offers/utils/revision_offer_write_guard.h"

#include "features/offers/utils/revision_offer_conflict_exception.h"

namespace quorvalin::RevisionOfferWriteGuard {

void assertCompatible(const std::optional<Offer> &storedOffer, const QStringList &groupedOrderIds, const QString &orderId)
{
    if (!storedOffer)
        return;
    if (!storedOffer->isRevision())
        throw RevisionOfferConflictException();
    const std::optional<QString> &linked = storedOffer->linkedOrderId();
    // An unset and an empty order id both count as no order.
    if (!linked || linked->isEmpty())
        return;
    if (*linked == orderId || groupedOrderIds.contains(*linked))
        return;
    throw RevisionOfferConflictException();
}

} // namespace quorvalin::RevisionOfferWriteGuard
