#pragma once

#include "features/offers/models/offer.h"
#include "features/order_revisions/models/revision_offer_context.h"

#include <QCoroTask>

#include <memory>

namespace quorvalin {

// How a priced revision offer becomes part of its order revision: the draft is decorated as a
// revision offer of the order's chain, and once stored it is attached to every pending member of
// the revision group. The order revisions feature installs the real workflow; until then the
// default decorates with the offer chain's rules and attaches nothing (one debug line).
class RevisionOfferAttachment {
public:
    virtual ~RevisionOfferAttachment() = default;

    // The revision offer to store for the draft priced on the price page.
    virtual Offer decorateDraft(const Offer &draft, const RevisionOfferContext &context);
    // Marks the revision group as waiting for the customer's approval of the stored offer.
    // Failures reach the caller.
    virtual QCoro::Task<void> attach(OrderRevision revision, Offer revisionOffer, RevisionOfferContext context);

    static RevisionOfferAttachment &current();
    // Null puts the default back.
    static void setCurrent(std::shared_ptr<RevisionOfferAttachment> attachment);
};

} // namespace quorvalin
