/*
 * Makes changed copies of a revision: the stored fields are copied, given values are laid over
 * them, then the clear flags empty theirs, and the source stays as it was.
 */
#include "features/order_revisions/models/order_revision.h"

namespace quorvalin {

OrderRevision OrderRevision::copyWith(const OrderRevisionCopyWith &changes) const
{
    Fields f = m_fields;
    // An empty optional means "keep", so this can't empty a field; the clear flags exist for that.
    const auto replace = [](auto &field, const auto &value) {
        if (value)
            field = *value;
    };
    replace(f.revisionOfferId, changes.revisionOfferId);
    replace(f.revisionOfferNumber, changes.revisionOfferNumber);
    replace(f.reason, changes.reason);
    replace(f.reasonNote, changes.reasonNote);
    replace(f.operationalCostBearer, changes.operationalCostBearer);
    replace(f.operationalCostInclVat, changes.operationalCostInclVat);
    replace(f.status, changes.status);
    replace(f.offerCreatedAt, changes.offerCreatedAt);
    replace(f.offerCreatedByUserId, changes.offerCreatedByUserId);
    replace(f.customerApprovedAt, changes.customerApprovedAt);
    replace(f.customerApprovedByUserId, changes.customerApprovedByUserId);
    replace(f.rejectedAt, changes.rejectedAt);
    replace(f.rejectedByUserId, changes.rejectedByUserId);
    replace(f.rejectionReason, changes.rejectionReason);
    if (changes.clearRevisionOffer) {
        f.revisionOfferId.reset();
        f.revisionOfferNumber.reset();
    }
    // Runs after the replacements, so a cost of 250 given together with this flag still ends as 0.
    if (changes.clearOperationalCost) {
        f.operationalCostBearer.reset();
        f.operationalCostInclVat = 0;
    }
    // The status is not touched here; a caller that lifts a rejection has to pass the new status
    // too.
    if (changes.clearRejection) {
        f.rejectedAt.reset();
        f.rejectedByUserId.reset();
        f.rejectionReason.reset();
    }
    return OrderRevision(std::move(f));
}

} // namespace quorvalin
