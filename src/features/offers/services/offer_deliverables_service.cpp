#include "features/offers/services/offer_deliverables_service.h"

#include "platform/errors/state_error.h"

namespace quorvalin {

// STUB: replaced by the offer PDF delivery work.
QCoro::Task<Offer> OfferDeliverablesService::generatePdfAndArchive(QQuickItem *, Offer, GenerateOptions)
{
    throw StateError("OfferDeliverablesService is not built yet");
    co_return Offer();
}

QCoro::Task<Offer> OfferDeliverablesService::openPdfWithArchiveOnce(QQuickItem *, Offer)
{
    throw StateError("OfferDeliverablesService is not built yet");
    co_return Offer();
}

QCoro::Task<Offer> OfferDeliverablesService::sendArchiveEmailOnce(Offer offer, QByteArray)
{
    co_return offer;
}

OfferDeliverablesService &OfferDeliverablesService::current()
{
    static OfferDeliverablesService fallback;
    return fallback;
}

void OfferDeliverablesService::setCurrent(std::shared_ptr<OfferDeliverablesService>) {}

} // namespace quorvalin
