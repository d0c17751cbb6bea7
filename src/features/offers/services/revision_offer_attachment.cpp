/*
 * Turns a draft into a revision offer and holds the attachment object in use. decorateDraft works
 * out the access grants, lets OfferRevisionFactory add the revision data, and adds the operational
 * cost when the customer bears it; attach only logs the offer's id. current() falls back to a
 * plain object of this class until setCurrent installs another, whose overrides then take over.
 */
#include "features/offers/services/revision_offer_attachment.h"

#include "features/offers/utils/offer_revision_factory.h"
#include "features/offers/utils/record_access_policy.h"

#include <QDebug>


namespace quorvalin {

namespace {

// Set and read on the UI thread only.
std::shared_ptr<RevisionOfferAttachment> &installedRevisionOfferAttachment()
{
    static std::shared_ptr<RevisionOfferAttachment> installed;
    return installed;
}

} // namespace

Offer RevisionOfferAttachment::decorateDraft(const Offer &draft, const RevisionOfferContext &context)
{
    // Both conditions are needed: a cost of 500 borne by the customer is written into the offer,
    // while 0, or 500 with another bearer, leaves the decorated offer as it is.
    const bool billedToCustomer = context.operationalCostBearer == OrderRevisionOperationalCostBearer::customer
        && context.operationalCostInclVat > 0;
    const QStringList grants =
        RecordAccessPolicy::initialRevisionOfferGrants(draft.createdByUserId(), context.order, context.baseOffer);
    const Offer decorated = OfferRevisionFactory::decorateRevisionOffer(draft, context.order.id(), context.baseOffer,
                                                                        context.offerRevisionNumber,
                                                                        context.revisionOfferNumber(), grants);
    if (!billedToCustomer)
        return decorated;
    // The change goes through a copy of the fields from which a new offer is built, so what the
    // factory set is kept and just the two cost fields are replaced.
    Offer::Fields fields = decorated.fields();
    fields.revisionOperationalCostInclVat = context.operationalCostInclVat;
    fields.revisionOperationalCostBearer = OrderRevisionOperationalCostBearerStorage::storageValue(OrderRevisionOperationalCostBearer::customer);
    return Offer(std::move(fields));
}

QCoro::Task<void> RevisionOfferAttachment::attach(OrderRevision, Offer revisionOffer, RevisionOfferContext)
{
    // The order revisions feature puts the workflow in place; until then the offer stays unattached.
    qDebug().noquote() << QStringLiteral("Revision offer not attached, no revision workflow installed: ") + revisionOffer.id();
    // Makes the function a coroutine, so callers can await it like a real attachment; it completes
    // without a failure.
    co_return;
}

RevisionOfferAttachment &RevisionOfferAttachment::current()
{
    static RevisionOfferAttachment fallback;
    const std::shared_ptr<RevisionOfferAttachment> &installed = installedRevisionOfferAttachment();
    return installed ? *installed : fallback;
}

void RevisionOfferAttachment::setCurrent(std::shared_ptr<RevisionOfferAttachment> attachment)
{
    installedRevisionOfferAttachment() = std::move(attachment);
}

} // namespace quorvalin
