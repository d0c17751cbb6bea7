/*
 * Formats a percent or an amount as text in two forms, a detail value and a short signed chip. The
 * two Offer entry points only pick out the offer's fields and pass them to the shared "Of"
 * functions, which take plain numbers so that other values can follow the same rule.
 */
#include "features/offers/utils/offer_discount_display.h"

#include "core/utils/locale_number_helper.h"

#include <cmath>

namespace quorvalin {

QString OfferDiscountDisplay::formatPercent(double value, const QString &numberLanguage)
{
    // 5.0 equals its rounded value and gets no decimals, while 7.5 does not and gets two, as 7.50.
    const int decimals = value == std::round(value) ? 0 : 2;
    return LocaleNumberHelper::formatPercentage(LocaleNumberHelper::format(numberLanguage, value, decimals), numberLanguage);
}

QString OfferDiscountDisplay::detailValueOf(double percent, double amount, const QString &currency, const QString &numberLanguage)
{
    // With 5 percent and an amount of 100 only the percent is shown. A percent of zero or below
    // falls through to the amount.
    if (percent > 0)
        return formatPercent(percent, numberLanguage);
    if (amount > 0)
        return LocaleNumberHelper::format(numberLanguage, amount, 2) + QLatin1Char(' ') + currency;
    return {};
}

std::optional<QString> OfferDiscountDisplay::chipLabelOf(const QString &sign, double percent, double amount, const QString &currency,
                                                         const QString &numberLanguage)
{
    if (percent > 0)
        return sign + formatPercent(percent, numberLanguage);
    if (amount > 0)
        return sign + LocaleNumberHelper::format(numberLanguage, amount, 0) + QLatin1Char(' ') + currency;
    return std::nullopt;
}

QString OfferDiscountDisplay::detailValue(const Offer &offer, const QString &numberLanguage)
{
    return detailValueOf(offer.discountPercent(), offer.discountAmountInclVat(), offer.currency(), numberLanguage);
}

std::optional<QString> OfferDiscountDisplay::chipLabel(const Offer &offer, const QString &numberLanguage)
{
    return chipLabelOf(QStringLiteral("-"), offer.discountPercent(), offer.discountAmountInclVat(), offer.currency(), numberLanguage);
}

} // namespace quorvalin
