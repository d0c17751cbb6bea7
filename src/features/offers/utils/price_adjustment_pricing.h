#pragma once

#include "features/offers/models/price_adjustment_discount_card_limits.h"
#include "features/offers/models/price_adjustment_figures.h"
#include "features/offers/models/price_adjustment_manual_price_card_limits.h"
#include "features/offers/models/price_adjustment_preview.h"
#include "features/offers/models/price_adjustment_pricing_state.h"
#include "features/offers/models/price_adjustment_view_data.h"

#include <QString>

#include <optional>

namespace quorvalin {

// Every price, limit and check of the price page, as functions of one pricing state. The
// amounts come from TankPricing and TankConfiguratorPriceValidation over the page's working
// values; what is computed here are conversions and ratios of them. TL amounts exclude VAT;
// display amounts are in the display currency. A display currency whose rate is not above 0 is
// unavailable: its amounts are 0 and staff may ask no price in it.
namespace PriceAdjustmentPricing {

// 1 + VAT / 100.
double vatFactor(const PriceAdjustmentPricingState &state);
// TL per unit of the display currency; none when unavailable.
std::optional<double> displayRate(const PriceAdjustmentPricingState &state);
// TL to the display currency; 0 when it is unavailable.
double convertTlToDisplay(const PriceAdjustmentPricingState &state, double amountTl);
// The display currency to TL; 0 when it is unavailable.
double convertDisplayAmountToTl(const PriceAdjustmentPricingState &state, double amount);

// B0: the bill with the tier's margin, less the excluded services at cost.
double catalogBasePriceTl(const PriceAdjustmentPricingState &state);
// B: B0 with the payment type's adjustment.
double adjustedBasePriceTl(const PriceAdjustmentPricingState &state);
// Q: the bill less the excluded services.
double previewCostTl(const PriceAdjustmentPricingState &state);
// A manager's price as it is; a staff price raised to the cost.
double applyStaffCostFloor(const PriceAdjustmentPricingState &state, double priceTl);
// F: B less the tier's maximum discount, not below the cost.
double staffPreviewFloorTl(const PriceAdjustmentPricingState &state);
// B in the display currency.
double basePriceDisplay(const PriceAdjustmentPricingState &state);
// Q in the display currency.
double costInDisplay(const PriceAdjustmentPricingState &state);
// G: B in the display currency with VAT.
double baseInclVat(const PriceAdjustmentPricingState &state);
// L: the lowest price allowed with VAT in the display currency: the cost for a manager, F for
// staff (infinite for staff when the display currency is unavailable).
double minAllowedInclVat(const PriceAdjustmentPricingState &state);

// A field text read strictly in the state's number language.
std::optional<double> parseAmount(const PriceAdjustmentPricingState &state, const QString &text);

// The price shown: the typed manual price when it is positive and valid (for staff not below
// F), else the adjustments over B (for staff not below the cost).
PriceAdjustmentPreview calculatePreview(const PriceAdjustmentPricingState &state);
// The non-manual price in the display currency with another discount amount.
double previewExclVatForDiscountAmount(const PriceAdjustmentPricingState &state, double discountAmountInclVat);

// An empty text is valid; an unreadable or negative one is not; staff stay within their limits.
bool isDiscountAmountValid(const PriceAdjustmentPricingState &state);
bool isAmountValid(const PriceAdjustmentPricingState &state);
bool isManualPriceValid(const PriceAdjustmentPricingState &state);

PriceAdjustmentViewData buildViewData(const PriceAdjustmentPricingState &state);
PriceAdjustmentDiscountCardLimits discountCardLimits(const PriceAdjustmentPricingState &state,
                                                     const PriceAdjustmentViewData &view);
PriceAdjustmentManualPriceCardLimits manualPriceCardLimits(const PriceAdjustmentPricingState &state,
                                                           const PriceAdjustmentViewData &view);

// What a typed discount amount is limited to: G for a manager, G − L for staff, 0 when not
// positive.
double discountAmountCap(const PriceAdjustmentPricingState &state);
// What a typed manual price is raised to: 0 for a manager, L for staff.
double manualPriceLowerBound(const PriceAdjustmentPricingState &state);

// Everything above with the card texts in the interface language.
PriceAdjustmentFigures figures(const PriceAdjustmentPricingState &state);

// "$" for "USD", "€" for "EUR", "₺" for any other code.
QString currencySymbol(const QString &currency);

} // namespace PriceAdjustmentPricing

} // namespace quorvalin
