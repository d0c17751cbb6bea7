/*
 * Each text starts as a translated template looked up by key, whose brace placeholders are then
 * replaced with formatted values. The template follows the interface language while the numbers
 * follow the number language passed in, so the two can differ. Limits arrive already computed and
 * nothing is kept between calls. Functions returning an optional give none when there is nothing
 * to show.
 */
#include "features/offers/utils/price_adjustment_texts.h"

#include "core/utils/label_translation.h"
#include "core/utils/locale_number_helper.h"

#include <cmath>

namespace quorvalin {

namespace {

QString amountText(const QString &numberLanguage, double amount)
{
    return LocaleNumberHelper::format(numberLanguage, amount);
}

// Takes percentage points, not a fraction: 15 means 15 percent. The number becomes text first, and
// that text is what formatPercentage receives.
QString percentText(const QString &numberLanguage, double percent, int fractionDigits)
{
    return LocaleNumberHelper::formatPercentage(LocaleNumberHelper::format(numberLanguage, percent, fractionDigits),
                                                numberLanguage);
}

} // namespace

QString PriceAdjustmentTexts::discountAmountMaxError(const QString &currency, const QString &numberLanguage,
                                                     double maxAmountInclVat)
{
    // The replacements run in sequence over the whole text, so each one also searches what the
    // earlier ones inserted.
    return translate(QStringLiteral("discount_amount_max_error"))
        .replace(QLatin1String("{max}"), amountText(numberLanguage, maxAmountInclVat))
        .replace(QLatin1String("{currency}"), currency);
}

QString PriceAdjustmentTexts::manualPriceMinLabel(const QString &currency, const QString &numberLanguage,
                                                  const PriceAdjustmentManualPriceCardLimits &limits)
{
    // Here {max} is the discount limit as a percentage, not an amount: a fraction of 0.15 is
    // passed on as 15, without decimals.
    return translate(QStringLiteral("min_allowed_dynamic_format"))
        .replace(QLatin1String("{max}"), percentText(numberLanguage, limits.maxDiscountFraction * 100, 0))
        .replace(QLatin1String("{minPrice}"), amountText(numberLanguage, limits.minAllowedInclVat))
        .replace(QLatin1String("{currency}"), currency);
}

std::optional<QString> PriceAdjustmentTexts::manualPriceErrorText(const QString &currency, const QString &numberLanguage,
                                                                  const PriceAdjustmentManualPriceCardLimits &limits)
{
    // The flag in the limits decides alone; the typed price is not compared again here.
    if (!limits.isBelowMin)
        return std::nullopt;
    return translate(QStringLiteral("manual_price_min_error"))
        .replace(QLatin1String("{min}"), amountText(numberLanguage, limits.minAllowedInclVat))
        .replace(QLatin1String("{currency}"), currency);
}

std::optional<QString> PriceAdjustmentTexts::manualPriceComparisonText(const QString &numberLanguage, double typedPrice,
                                                                       double baseInclVat)
{
    // Written as negated comparisons so that NaN, which fails every ordering test, also ends here.
    // This also keeps a zero list price out of the division below.
    if (!(typedPrice > 0) || !(baseInclVat > 0) || typedPrice == baseInclVat)
        return std::nullopt;
    const bool isMargin = typedPrice > baseInclVat;
    // The percentage is relative to the list price: against 1000, a typed 1100 gives a margin of
    // 10 and 900 a discount of 10. The chosen key carries the direction, so the sign is dropped.
    const double percent = std::abs(typedPrice - baseInclVat) / baseInclVat * 100;
    const QString key = isMargin ? QStringLiteral("manual_price_margin_applied")
                                 : QStringLiteral("manual_price_discount_applied");
    return translate(key).replace(QLatin1String("{percent}"), percentText(numberLanguage, percent, 2));
}

std::optional<QString> PriceAdjustmentTexts::paymentTypeBadgeText(const QString &numberLanguage,
                                                                  double adjustmentPercent)
{
    // NaN needs its own test: it is neither equal to 0 nor below it, and would otherwise get the
    // surcharge text.
    if (adjustmentPercent == 0 || std::isnan(adjustmentPercent))
        return std::nullopt;
    const QString key = adjustmentPercent < 0 ? QStringLiteral("payment_type_applied_discount")
                                              : QStringLiteral("payment_type_applied_term_difference");
    // An adjustment of -5 is shown as 5, because the discount wording already expresses the sign.
    const QString percent = LocaleNumberHelper::formatPercentage(
        LocaleNumberHelper::format(numberLanguage, std::abs(adjustmentPercent)), numberLanguage);
    return translate(key).replace(QLatin1String("{percent}"), percent);
}

QString PriceAdjustmentTexts::paymentTypeOptionText(const PaymentTypeConfig &type, const QString &numberLanguage)
{
    if (type.adjustmentPercent() == 0)
        return type.label();
    return type.label() + QStringLiteral(" (") + type.adjustmentDisplayLabelFor(numberLanguage) + QLatin1Char(')');
}

} // namespace quorvalin
