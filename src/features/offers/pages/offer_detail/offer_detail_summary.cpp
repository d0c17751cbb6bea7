/*
 * Flattens an offer into the string-keyed map the summary card reads, so QML gets finished text
 * and plain flags instead of the offer itself. toVariantMap takes the three extents from
 * visualizerExtents and fills the other keys from the offer's fields and the shared label and
 * number helpers. Numbers follow the language passed in, while the labels translated here are
 * looked up by key alone. Nothing is kept between calls, so a changed offer, language or VAT rate
 * needs a new map.
 */
#include "features/offers/pages/offer_detail/offer_detail_summary.h"

#include "core/utils/label_translation.h"
#include "core/utils/locale_number_helper.h"
#include "features/offers/pages/offer_detail/offer_detail_display.h"
#include "features/offers/utils/offer_detail_action_layout.h"
#include "features/offers/utils/offer_detail_capabilities.h"
#include "features/offers/utils/offer_tank_dimensions.h"
#include "features/offers/utils/revision_offer_pricing.h"
#include "features/offers/utils/list_material_type_label.h"
#include "features/offers/utils/format_offer_date.h"
#include "features/offers/utils/offer_discount_display.h"
#include "features/offers/utils/offer_margin_display.h"

namespace quorvalin::OfferDetailSummary {

// Each axis is decided on its own: 3 full modules and 1 half give 3.5, while 0 and 0 fall back to
// metres. One result can therefore mix module counts with metric sizes. The b counts give the
// width, a the length and h the height.
Extents visualizerExtents(const Offer &offer)
{
    const auto extent = [](std::int64_t full, std::int64_t half, double metres) {
        const double modules = static_cast<double>(full) + static_cast<double>(half) * 0.5;
        return modules > 0 ? modules : metres;
    };
    return {extent(offer.bFull(), offer.bHalf(), OfferTankDimensions::widthM(offer)),
            extent(offer.aFull(), offer.aHalf(), OfferTankDimensions::lengthM(offer)),
            extent(offer.hFull(), offer.hHalf(), OfferTankDimensions::heightM(offer))};
}

QVariantMap toVariantMap(const Offer &offer, const QString &language, bool showPricing, double kdvRate)
{
    // Stays empty unless the offer has a rate and its currency is exactly USD or EUR.
    QString exchangeRateChip;
    if (offer.exchangeRate() && (offer.currency() == QStringLiteral("USD") || offer.currency() == QStringLiteral("EUR")))
        exchangeRateChip = LabelTranslation::translate(QStringLiteral("offer_detail_exchange_rate")) + QLatin1Char(' ')
                           + LocaleNumberHelper::format(language, *offer.exchangeRate(), 2);
    QString quantityText;
    if (offer.quantity() > 1)
        quantityText = LabelTranslation::translate(QStringLiteral("offer_detail_quantity_count"))
                           .replace(QStringLiteral("{count}"), QString::number(offer.quantity()));
    const Extents extents = visualizerExtents(offer);
    // QML reads these keys by name, so a key renamed here must be renamed there too. The price
    // entries are filled even when showPrice is false. A VAT-free offer has its price without VAT
    // as the amount.
    return {
        {QStringLiteral("volumeText"), LocaleNumberHelper::format(language, offer.volume(), 2)},
        {QStringLiteral("materialLabel"), offerListMaterialLabel(offer)},
        {QStringLiteral("isStainless"), isStainlessOffer(offer)},
        {QStringLiteral("isOfficial"), offer.isOfficial()},
        {QStringLiteral("customerTitle"), offer.customerTitle()},
        {QStringLiteral("city"), offer.city().trimmed()},
        {QStringLiteral("offerNumber"), offer.offerNumber()},
        {QStringLiteral("discountChip"), OfferDiscountDisplay::chipLabel(offer, language).value_or(QString())},
        {QStringLiteral("marginChip"), OfferMarginDisplay::chipLabel(offer, language).value_or(QString())},
        {QStringLiteral("exchangeRateChip"), exchangeRateChip},
        {QStringLiteral("quantityText"), quantityText},
        {QStringLiteral("showPrice"), showPricing},
        {QStringLiteral("priceLabel"), OfferDetailDisplay::priceLabel(offer, kdvRate)},
        {QStringLiteral("amountText"), LocaleNumberHelper::format(language, offer.isVatFree() ? offer.priceExclVat() : offer.priceInclVat(), 2)},
        {QStringLiteral("currency"), offer.currency()},
        {QStringLiteral("widthModules"), extents.widthModules},
        {QStringLiteral("lengthModules"), extents.lengthModules},
        {QStringLiteral("heightModules"), extents.heightModules},
    };
}

} // namespace quorvalin::OfferDetailSummary
