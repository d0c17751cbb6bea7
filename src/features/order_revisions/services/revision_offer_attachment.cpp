/*
 * Both operations throw StateError with a message that names the method called. current() hands
 * out one shared instance, made on the first call and kept until the program ends, so callers must
 * not delete it.
 */
#include "features/order_revisions/services/revision_offer_attachment.h"

#include "platform/errors/state_error.h"

namespace quorvalin {

// STUB: replaced by the create offer work.
Offer RevisionOfferAttachment::decorateDraft(const Offer &, const RevisionOfferContext &)
{
    throw StateError("RevisionOfferAttachment::decorateDraft is not built yet");
}

QCoro::Task<void> RevisionOfferAttachment::attach(OrderRevision, Offer, RevisionOfferContext)
{
    throw StateError("RevisionOfferAttachment::attach is not built yet");
    co_return;
}

RevisionOfferAttachment &RevisionOfferAttachment::current()
{
    static RevisionOfferAttachment fallback;
    return fallback;
}

void RevisionOfferAttachment::setCurrent(std::shared_ptr<RevisionOfferAttachment>) {}

} // namespace quorvalin
