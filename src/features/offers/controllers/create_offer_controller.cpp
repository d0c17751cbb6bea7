#include "features/offers/controllers/create_offer_controller.h"

#include "platform/errors/state_error.h"

namespace quorvalin {

// STUB: replaced by the create offer work.
CreateOfferController::CreateOfferController(double finalPriceTl, std::vector<Offer> suggestionOffers)
    : m_finalPriceTl(finalPriceTl), m_suggestionOffers(std::move(suggestionOffers))
{
}

Offer CreateOfferController::buildOffer(const OfferInput &) const { throw StateError("not built yet"); }
double CreateOfferController::priceExclVatForCurrency(const QString &) const { return m_finalPriceTl; }
QString CreateOfferController::initialCurrency() const { return QStringLiteral("TL"); }
QString CreateOfferController::initialPaymentType() const { return {}; }
QString CreateOfferController::offerMaterialLabel(bool) { return {}; }
std::optional<QString> CreateOfferController::validateCustomerTitle(const std::optional<QString> &) { return {}; }
std::optional<QString> CreateOfferController::validateCity(const std::optional<QString> &) { return {}; }

QCoro::Task<void> CreateOfferController::loadCustomerSuggestions() { co_return; }

QCoro::Task<void> CreateOfferController::generateOffer(Offer, QQuickItem *)
{
    throw StateError("not built yet");
    co_return;
}

QCoro::Task<void> CreateOfferController::persistOfferOnly(Offer)
{
    throw StateError("not built yet");
    co_return;
}

QCoro::Task<void> CreateOfferController::previewOfferPdf(Offer, QQuickItem *)
{
    throw StateError("not built yet");
    co_return;
}

QCoro::Task<Offer> CreateOfferController::saveRevisionOfferFromContext(RevisionOfferContext)
{
    throw StateError("not built yet");
    co_return Offer();
}

QCoro::Task<Offer> CreateOfferController::saveRevisionOffer(Offer, RevisionOfferContext)
{
    throw StateError("not built yet");
    co_return Offer();
}

void CreateOfferController::resetExclusionFlags() {}

} // namespace quorvalin
