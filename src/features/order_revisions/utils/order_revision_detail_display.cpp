/*
 * Turns a revision and its offers into translated label and value rows for the detail page.
 * comparisonRows combines three builders: the operational cost, the order as it was and the order
 * as revised. The revised side takes its values from the revision offer where one exists and
 * otherwise from the requested configuration. Prices and costs appear only when the caller says
 * pricing is visible. Labels come from LabelTranslation, while numbers follow the numberLanguage
 * passed in.
 */
#include "features/order_revisions/utils/order_revision_detail_display.h"

#include "core/utils/label_translation.h"
#include "core/utils/locale_number_helper.h"
#include "features/offers/utils/list_material_type_label.h"
#include "features/offers/utils/revision_offer_pricing.h"
#include "features/order_revisions/models/order_revision_status.h"
#include "features/order_revisions/utils/order_revision_configuration_display.h"
#include "features/order_revisions/utils/order_tank_dimensions_revision_display.h"
#include "features/orders/utils/order_tank_dimensions_display.h"

namespace quorvalin::OrderRevisionDetailDisplay {

namespace {

// The label key is translated here, whereas the value has to arrive ready to show.
OfferDetailInfoRow revisionRow(const char *labelKey, const QString &value, bool isEmphasized = false)
{
    return OfferDetailInfoRow(LabelTranslation::translate(QString::fromLatin1(labelKey)), value, isEmphasized);
}

// Two decimals, a space and the currency as the offer states it.
QString formatAmount(const QString &numberLanguage, double amount, const QString &currency)
{
    return LocaleNumberHelper::format(numberLanguage, amount, 2) + QLatin1Char(' ') + currency;
}

// Both sides of the comparison get their price here, VAT included, so the two figures are worked
// out the same way.
QString formatBillablePrice(const Offer &offer, const QString &numberLanguage)
{
    return formatAmount(numberLanguage, RevisionOfferPricing::billablePriceInclVat(offer), offer.currency());
}

} // namespace

std::vector<OfferDetailInfoRow> statusRows(const OrderRevision &revision)
{
    std::vector<OfferDetailInfoRow> rows{
        revisionRow("order_revision_status_label", LabelTranslation::translate(OrderRevisionStatusStorage::labelKey(revision.status())), true)};
    // A group of one says nothing new, so the row starts at two orders. With three, {count} in the
    // translated text becomes 3.
    const qsizetype grouped = revision.effectiveGroupedOrderIds().size();
    if (grouped >= 2) {
        rows.push_back(revisionRow("order_revision_group_orders_label",
                                   LabelTranslation::translate(QStringLiteral("order_revision_group_orders_value"))
                                       .replace(QStringLiteral("{count}"), QString::number(grouped))));
    }
    return rows;
}

// Without a baseline offer there is nothing to compare with, and all three lists stay empty, the
// revised one included.
OrderRevisionComparisonRows comparisonRows(const std::optional<Offer> &baselineOffer, bool isPricingVisible,
                                           const QString &numberLanguage, const OrderRevision &revision,
                                           const std::optional<Offer> &revisionOffer)
{
    if (!baselineOffer)
        return {};
    // The empty text is never shown: operationalCostRows gives no rows when the revision has no
    // bearer.
    const QString bearer = revision.operationalCostBearer() ? bearerLabel(*revision.operationalCostBearer()) : QString();
    // The operational cost is shown in the baseline offer's currency.
    return OrderRevisionComparisonRows{
        .operationalCostRows = operationalCostRows(bearer, isPricingVisible, baselineOffer->currency(), numberLanguage, revision),
        .originalOrderRows = originalOrderRows(*baselineOffer, isPricingVisible, numberLanguage, revisionOffer),
        .revisedOrderRows = revisedOrderRows(isPricingVisible, numberLanguage, revision, revisionOffer)};
}

// The rows come in the same order as in requestedConfigurationRows, with the price last, so that
// the two sides line up. A row added or moved here needs the same change there.
std::vector<OfferDetailInfoRow> originalOrderRows(const Offer &baselineOffer, bool isPricingVisible, const QString &numberLanguage,
                                                  const std::optional<Offer> &revisionOffer)
{
    std::vector<OfferDetailInfoRow> rows{
        revisionRow("order_revision_field_dimensions",
                    OrderTankDimensionsRevisionDisplay::formatRevisionDetailOuterDimensionsFromOffer(baselineOffer, numberLanguage)),
        revisionRow("offer_detail_module_config",
                    OrderTankDimensionsDisplay::formatModuleConfigurationFromOffer(baselineOffer, numberLanguage)),
        revisionRow("order_revision_field_volume", formatVolume(numberLanguage, baselineOffer.volume())),
        revisionRow("order_revision_field_material", offerListMaterialLabel(baselineOffer)),
        revisionRow("order_revision_field_project_status",
                    OrderRevisionConfigurationDisplay::projectStatusLabel(baselineOffer.isOfficial())),
    };
    // The price before is shown only beside the price after.
    if (revisionOffer && isPricingVisible)
        rows.push_back(revisionRow("order_revision_field_price", formatBillablePrice(baselineOffer, numberLanguage)));
    return rows;
}

// The requested configuration's five rows, then the revised price, which is emphasised, unlike the
// price before.
std::vector<OfferDetailInfoRow> revisedOrderRows(bool isPricingVisible, const QString &numberLanguage, const OrderRevision &revision,
                                                 const std::optional<Offer> &revisionOffer)
{
    // The offer's volume takes precedence over the requested one; without an offer the empty
    // optional lets the configuration's volume through.
    const std::optional<double> volume = revisionOffer ? std::optional<double>(revisionOffer->volume()) : std::nullopt;
    std::vector<OfferDetailInfoRow> rows =
        requestedConfigurationRows(revision.requestedConfiguration(), numberLanguage, revisionOffer, volume);
    if (revisionOffer && isPricingVisible)
        rows.push_back(revisionRow("order_revision_field_price", formatBillablePrice(*revisionOffer, numberLanguage), true));
    return rows;
}

// Volume, material and project status can come from the offer, but dimensions and module
// configuration are read from the requested configuration even when an offer exists. The volume is
// a parameter of its own: passing an offer without it still shows the configuration's volume.
std::vector<OfferDetailInfoRow> requestedConfigurationRows(const OrderRevisionRequestedConfiguration &configuration,
                                                           const QString &numberLanguage, const std::optional<Offer> &revisionOffer,
                                                           std::optional<double> volume)
{
    const QString material = revisionOffer ? offerListMaterialLabel(*revisionOffer)
                                           : OrderRevisionConfigurationDisplay::materialLabelFromConfiguration(configuration);
    const bool isOfficial = revisionOffer ? revisionOffer->isOfficial() : configuration.isOfficial;
    return {
        revisionRow("order_revision_field_dimensions",
                    OrderTankDimensionsRevisionDisplay::formatRevisionDetailOuterDimensionsFromRevision(configuration, numberLanguage)),
        revisionRow("offer_detail_module_config",
                    OrderTankDimensionsDisplay::formatModuleConfigurationFromRevision(configuration, numberLanguage)),
        revisionRow("order_revision_field_volume", formatVolume(numberLanguage, volume.value_or(configuration.volume))),
        revisionRow("order_revision_field_material", material),
        revisionRow("order_revision_field_project_status", OrderRevisionConfigurationDisplay::projectStatusLabel(isOfficial)),
    };
}

// The amount and who bears it, or no rows at all. The bearer's label comes in already translated,
// and the parameter hides the function of the same name inside this body.
std::vector<OfferDetailInfoRow> operationalCostRows(const QString &bearerLabel, bool isPricingVisible, const QString &currency,
                                                    const QString &numberLanguage, const OrderRevision &revision)
{
    // All three conditions must hold: pricing visible, a bearer set and a cost above zero. A cost
    // of 0 with a bearer set therefore gives no rows, not an amount of zero.
    if (!isPricingVisible || !revision.operationalCostBearer() || revision.operationalCostInclVat() <= 0)
        return {};
    return {
        revisionRow("order_revision_operational_cost_amount_label",
                    formatAmount(numberLanguage, revision.operationalCostInclVat(), currency)),
        revisionRow("order_revision_cost_bearer_label", bearerLabel),
    };
}

QString bearerLabel(OrderRevisionOperationalCostBearer bearer)
{
    return LabelTranslation::translate(OrderRevisionOperationalCostBearerStorage::labelKey(bearer));
}

// Takes cubic metres and converts nothing; the value gets two decimals and the unit.
QString formatVolume(const QString &numberLanguage, double volumeM3)
{
    return LocaleNumberHelper::format(numberLanguage, volumeM3, 2) + QStringLiteral(" m³");
}

} // namespace quorvalin::OrderRevisionDetailDisplay
