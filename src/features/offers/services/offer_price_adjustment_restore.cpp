/*
 * Copies an offer's stored adjustments into the configurator given, or into the application's own
 * one. Every value is set, zeros included, because a leftover discount or extra amount would win
 * over a restored percentage at the next capture.
 */
#include "features/offers/services/offer_price_adjustment_restore.h"

#include "features/calculator/controllers/tank_configurator_controller.h"

namespace quorvalin::OfferPriceAdjustmentRestore {

void applyFromOffer(TankConfiguratorController &configurator, const Offer &offer)
{
    configurator.setDiscountPercent(offer.discountPercent());
    configurator.setDiscountAmountInclVat(offer.discountAmountInclVat());
    configurator.setAdditionalMarginPercent(offer.additionalMarginPercent());
    configurator.setAdditionalAmountInclVat(offer.additionalAmountInclVat());
    configurator.setPaymentType(offer.paymentType());
    configurator.setPaymentTypeAdjustmentPercent(offer.paymentTypeAdjustmentPercent());
    // A manual price above 0 is captured before all the other adjustments and would hide the
    // values just restored.
    configurator.setManualPriceInclVat(0);
}

void applyFromOffer(const Offer &offer)
{
    applyFromOffer(TankConfiguratorController::instance(), offer);
}

} // namespace quorvalin::OfferPriceAdjustmentRestore
