/*
 * Feeds the offer's additional margin percent and amount into the shared functions of
 * OfferDiscountDisplay, so margin and discount follow one format and one precedence. Only the
 * source fields and the plus sign differ; a change to the shared rule alters both displays.
 */
#include "features/offers/utils/offer_margin_display.h"

#include "features/offers/utils/offer_discount_display.h"

namespace quorvalin {

QString OfferMarginDisplay::detailValue(const Offer &offer, const QString &numberLanguage)
{
    return OfferDiscountDisplay::detailValueOf(offer.additionalMarginPercent(), offer.additionalAmountInclVat(), offer.currency(),
                                               numberLanguage);
}

std::optional<QString> OfferMarginDisplay::chipLabel(const Offer &offer, const QString &numberLanguage)
{
    return OfferDiscountDisplay::chipLabelOf(QStringLiteral("+"), offer.additionalMarginPercent(), offer.additionalAmountInclVat(),
                                             offer.currency(), numberLanguage);
}

} // namespace quorvalin
