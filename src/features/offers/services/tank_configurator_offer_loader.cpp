#include "features/offers/services/tank_configurator_offer_loader.h"

#include "features/calculator/controllers/tank_configurator_controller.h"

namespace quorvalin::TankConfiguratorOfferLoader {

void loadFromOffer(TankConfiguratorController &configurator, const Offer &offer)
{
    configurator.setAFull(static_cast<int>(offer.aFull()));
    configurator.setAHalf(offer.aHalf() > 0);
    configurator.setBFull(static_cast<int>(offer.bFull()));
    configurator.setBHalf(offer.bHalf() > 0);
    configurator.setHFull(static_cast<int>(offer.hFull()));
    configurator.setHHalf(offer.hHalf() > 0);
    configurator.setIsStainless(offer.isStainless());
    configurator.setIsOfficial(offer.isOfficial());
    configurator.setIsShippingExcluded(offer.isShippingExcluded());
    configurator.setIsAssemblyExcluded(offer.isAssemblyExcluded());
    configurator.hydrateThicknessOverrides(offer.thicknessSnapshot());
}

void loadFromOffer(const Offer &offer)
{
    loadFromOffer(TankConfiguratorController::instance(), offer);
}

} // namespace quorvalin::TankConfiguratorOfferLoader
