/*
 * Turns an offer into the label/value rows of the detail page, appended in the order they are
 * shown. fromOffer fills the four groups in one pass and leaves out rows that do not apply, with
 * showPricing governing the prices and the payment type. The amounts to pay come from
 * RevisionOfferPricing, so this code only chooses which figure to show and under which label.
 * toVariantList then prepares a finished group for QML.
 */
#include "features/offers/pages/offer_detail/offer_detail_display.h"

#include "core/utils/label_translation.h"
#include "core/utils/locale_number_helper.h"
#include "features/offers/utils/offer_detail_action_layout.h"
#include "features/offers/utils/offer_detail_capabilities.h"
#include "features/offers/utils/offer_tank_dimensions.h"
#include "features/offers/utils/revision_offer_pricing.h"
#include "features/offers/utils/list_material_type_label.h"
#include "features/offers/utils/format_offer_date.h"
#include "features/offers/utils/offer_discount_display.h"
#include "features/offers/utils/offer_margin_display.h"

#include <QVariant>

#include <cmath>

namespace quorvalin {

namespace {

QString detailText(const char *key)
{
    return LabelTranslation::translate(QString::fromLatin1(key));
}

QString detailAmount(const Offer &offer, double value, const QString &language)
{
    // The currency follows the number after a space, whatever the number language.
    return LocaleNumberHelper::format(language, value, 2) + QLatin1Char(' ') + offer.currency();
}

bool detailShowsExchangeRate(const Offer &offer)
{
    // A rate kept with a currency other than these two is not listed. The pricing rows dereference
    // exchangeRate only after this check, so the test for a present rate must stay.
    return offer.exchangeRate() && (offer.currency() == QStringLiteral("USD") || offer.currency() == QStringLiteral("EUR"));
}

} // namespace

QString OfferDetailDisplay::priceLabel(const Offer &offer, double kdvRate)
{
    // The rate plays no part in the label of an offer free of VAT.
    if (offer.isVatFree())
        return detailText("create_offer_vat_free");
    QString label = detailText("incl_vat");
    // Halves round away from zero: 19.5 becomes 20, while 8.4 becomes 8. A translation without the
    // {rate} placeholder is returned unchanged.
    return label.replace(QStringLiteral("{rate}"), QString::number(static_cast<long long>(std::llround(kdvRate))));
}

// The rows are a snapshot with translated texts and formatted numbers, so they must be built again
// when the offer, a language, the rate or the right to see prices changes.
OfferDetailDisplay OfferDetailDisplay::fromOffer(const Offer &offer, const QString &language, bool showPricing, double kdvRate)
{
    OfferDetailDisplay display;

    // The customer rows are added even when their value is empty, so the group has three rows for
    // every offer.
    display.customerRows.append(OfferDetailInfoRow(detailText("create_offer_city"), offer.city()));
    display.customerRows.append(OfferDetailInfoRow(detailText("create_offer_contact_name"), offer.contactName()));
    display.customerRows.append(OfferDetailInfoRow::contactPhone(detailText("create_offer_contact_phone"), offer.contactPhone()));

    display.tankRows.append(OfferDetailInfoRow(detailText("tank_volume"), LocaleNumberHelper::format(language, offer.volume(), 2) + QStringLiteral(" m³")));
    // The dimensions are the one tank row that can be missing, namely when no size can be
    // formatted for the offer.
    if (const std::optional<QString> size = OfferTankDimensions::formatTankSizeM(offer, language))
        display.tankRows.append(OfferDetailInfoRow(detailText("offer_detail_dimensions"), *size));
    display.tankRows.append(OfferDetailInfoRow(detailText("offer_detail_material"), offerListMaterialLabel(offer)));
    // An offer without a module configuration keeps the row and shows a fixed text in its place.
    display.tankRows.append(OfferDetailInfoRow(detailText("offer_detail_module_config"),
                                               offer.hasModuleConfiguration() ? OfferTankDimensions::formatModuleConfiguration(offer, language)
                                                                              : detailText("offer_order_legacy_configuration")));
    display.tankRows.append(OfferDetailInfoRow(detailText("create_offer_quantity"), QString::number(offer.quantity())));

    if (showPricing) {
        // Either figure is enough for the row: a percentage of 0 with an amount of 500 still shows
        // the discount. The margin below follows the same rule.
        if (offer.discountPercent() > 0 || offer.discountAmountInclVat() > 0)
            display.pricingRows.append(OfferDetailInfoRow(detailText("offer_detail_discount"), OfferDiscountDisplay::detailValue(offer, language)));
        if (offer.additionalMarginPercent() > 0 || offer.additionalAmountInclVat() > 0)
            display.pricingRows.append(OfferDetailInfoRow(detailText("offer_detail_margin"), OfferMarginDisplay::detailValue(offer, language)));
        // Decides which rows lead up to the total. With the cost billed, a VAT offer lists the
        // tank price without VAT, then the cost; a VAT-free offer lists the cost alone. Without
        // it, a VAT offer lists its price without VAT and a VAT-free offer nothing, as its total
        // is already a price without VAT.
        const bool billsCost = RevisionOfferPricing::includesOperationalCostOnOffer(offer);
        if (billsCost) {
            if (!offer.isVatFree())
                display.pricingRows.append(OfferDetailInfoRow(detailText("offer_detail_tank_price_excl_vat"), detailAmount(offer, offer.priceExclVat(), language)));
            display.pricingRows.append(OfferDetailInfoRow(detailText("offer_detail_revision_operational_cost"),
                                                          detailAmount(offer, offer.revisionOperationalCostInclVat(), language)));
        } else if (!offer.isVatFree()) {
            display.pricingRows.append(OfferDetailInfoRow(detailText("excl_vat"), detailAmount(offer, offer.priceExclVat(), language)));
        }
        // The figure must match the label from priceLabel, which tests isVatFree as well: a price
        // without VAT for an exempt offer, one including VAT otherwise.
        const double total = offer.isVatFree() ? RevisionOfferPricing::billablePriceExclVat(offer, kdvRate)
                                               : RevisionOfferPricing::billablePriceInclVat(offer);
        display.pricingRows.append(OfferDetailInfoRow(priceLabel(offer, kdvRate), detailAmount(offer, total, language), true));
        display.pricingRows.append(OfferDetailInfoRow(detailText("create_offer_currency"), offer.currency()));
        if (detailShowsExchangeRate(offer))
            display.pricingRows.append(OfferDetailInfoRow(detailText("offer_detail_exchange_rate"), LocaleNumberHelper::format(language, *offer.exchangeRate(), 2)));
    }

    // The payment type counts as pricing information, so it is hidden together with the prices
    // although it belongs to the terms.
    if (showPricing)
        display.termsRows.append(OfferDetailInfoRow(detailText("create_offer_payment_type_label"), offer.paymentType()));
    // Shipping, like assembly below, has a row in both cases, so that being included is stated
    // rather than left to be inferred from a missing row.
    display.termsRows.append(OfferDetailInfoRow(detailText("offer_detail_shipping"),
                                                offer.isShippingExcluded() ? detailText("shipping_excluded") : detailText("offer_detail_included")));
    display.termsRows.append(OfferDetailInfoRow(detailText("offer_detail_assembly"),
                                                offer.isAssemblyExcluded() ? detailText("assembly_excluded") : detailText("offer_detail_included")));
    // Trimmed first, so notes made only of spaces add no row.
    const QString notes = offer.specialNotes().trimmed();
    if (!notes.isEmpty())
        display.termsRows.append(OfferDetailInfoRow(detailText("create_offer_special_notes"), notes));
    return display;
}

// Wraps each row in a variant and keeps the order; an empty group gives an empty list.
QVariantList OfferDetailDisplay::toVariantList(const QList<OfferDetailInfoRow> &rows)
{
    QVariantList list;
    list.reserve(rows.size());
    for (const OfferDetailInfoRow &row : rows)
        list.append(QVariant::fromValue(row));
    return list;
}

} // namespace quorvalin
