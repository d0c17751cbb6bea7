/*
 * Copies the tank of an offer or order into a configurator through its setters. A shared template
 * sets the module values, then material and project status; the callers add what differs between
 * the two records, and the overloads without a configurator use the application-wide instance.
 */
#include "features/offers/services/tank_configurator_offer_loader.h"

#include "features/calculator/controllers/tank_configurator_controller.h"

namespace quorvalin::TankConfiguratorOfferLoader {

namespace {

// Offers and orders name their tank fields alike.
template<typename Record>
void loadTankModulesAndMaterial(TankConfiguratorController &configurator, const Record &record)
{
    // The cast drops a fraction instead of rounding, and a half module becomes a yes or no: a full
    // count of 3 with a half count of 1 gives 3 and true, a half count of 0 gives false.
    configurator.setAFull(static_cast<int>(record.aFull()));
    configurator.setAHalf(record.aHalf() > 0);
    configurator.setBFull(static_cast<int>(record.bFull()));
    configurator.setBHalf(record.bHalf() > 0);
    configurator.setHFull(static_cast<int>(record.hFull()));
    configurator.setHHalf(record.hHalf() > 0);
    configurator.setIsStainless(record.isStainless());
    configurator.setIsOfficial(record.isOfficial());
}

} // namespace

void loadFromOffer(TankConfiguratorController &configurator, const Offer &offer)
{
    loadTankModulesAndMaterial(configurator, offer);
    configurator.setIsShippingExcluded(offer.isShippingExcluded());
    configurator.setIsAssemblyExcluded(offer.isAssemblyExcluded());
    configurator.hydrateThicknessOverrides(offer.thicknessSnapshot());
}

void loadFromOrder(TankConfiguratorController &configurator, const Order &order)
{
    loadTankModulesAndMaterial(configurator, order);
    configurator.hydrateThicknessOverrides(order.thicknessSnapshot());
}

void loadFromOrder(const Order &order)
{
    loadFromOrder(TankConfiguratorController::instance(), order);
}

void loadFromOffer(const Offer &offer)
{
    loadFromOffer(TankConfiguratorController::instance(), offer);
}

} // namespace quorvalin::TankConfiguratorOfferLoader
