#pragma once

#include "features/offers/models/price_adjustment_manual_price_card_limits.h"
#include "features/settings/models/payment_type_config.h"

#include <QString>

#include <optional>

namespace quorvalin {

// The notes of the price page's cards, in the interface language with numbers in the given
// number language.
namespace PriceAdjustmentTexts {

// "Max: {max} {currency}".
QString discountAmountMaxError(const QString &currency, const QString &numberLanguage, double maxAmountInclVat);
// "Minimum allowed (maximum {max} discount): {minPrice} {currency}".
QString manualPriceMinLabel(const QString &currency, const QString &numberLanguage,
                            const PriceAdjustmentManualPriceCardLimits &limits);
// "Minimum: {min} {currency}" while the typed price is below the minimum; none otherwise.
std::optional<QString> manualPriceErrorText(const QString &currency, const QString &numberLanguage,
                                            const PriceAdjustmentManualPriceCardLimits &limits);
// The margin or discount of a typed price against the list price with VAT; none without a
// typed price, without a list price, or when they are equal.
std::optional<QString> manualPriceComparisonText(const QString &numberLanguage, double typedPrice,
                                                 double baseInclVat);
// "Payment Type Discount: {percent}" or "Payment Type Surcharge: {percent}"; none for 0.
std::optional<QString> paymentTypeBadgeText(const QString &numberLanguage, double adjustmentPercent);
// The label, and the signed adjustment in brackets when it is not 0.
QString paymentTypeOptionText(const PaymentTypeConfig &type, const QString &numberLanguage);

} // namespace PriceAdjustmentTexts

} // namespace quorvalin
