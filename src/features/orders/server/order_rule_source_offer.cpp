/*
 * Reads the offer an order copies, decodes it and derives the per-unit pricing that the order's
 * source-offer fields are compared with. The stored fields from readAfter feed decode, the decoded
 * offer feeds pricing, and the resulting snapshot feeds carriesPricing; pricingChanges needs no
 * offer and compares two sets of order fields. Stored data that does not read is handled in two
 * ways: settings fall back to the defaults, while an offer gives none. Nothing is kept between
 * calls.
 */
#include "features/orders/server/order_rule_source_offer.h"

#include "core/models/organization_settings.h"
#include "features/offers/repositories/firestore_offer_repository_mapping.h"
#include "features/offers/server/offer_rule_standing.h"
#include "features/offers/utils/revision_offer_pricing.h"
#include "platform/cloud/cloud_document_snapshot.h"
#include "platform/cloud/security/cloud_access_rules.h"

#include <QDebug>

#include <exception>

namespace quorvalin::OrderRuleSourceOffer {

namespace {

double orderRuleCompanyVatRate(CloudRuleContext &context, const QString &productRoot)
{
    // A missing settings document becomes an empty map and goes through the same parse as a stored
    // one, so absence alone is no special case here.
    const std::optional<CloudMap> settings = context.readAfter(productRoot + QStringLiteral("/organization_settings/global"));
    try {
        return OrganizationSettings::fromFirestore(settings.value_or(CloudMap())).kdvRate();
    } catch (const std::exception &error) {
        // Settings that do not read leave the application on its defaults too.
        qDebug().noquote() << QStringLiteral("Order rule read organisation settings that do not read: ") + QString::fromStdString(error.what());
        return OrganizationSettings::defaults().kdvRate();
    }
}

} // namespace

std::optional<CloudMap> readAfter(CloudRuleContext &context, const QString &productRoot, const QString &offerId)
{
    // The id is pasted into a document path, so one such as "a/b" would add a level and address
    // something other than an offer. The check comes before the read for that reason.
    if (!OfferRuleStanding::isSegment(offerId))
        return std::nullopt;
    return context.readAfter(productRoot + QStringLiteral("/offers/") + offerId);
}

std::optional<Offer> decode(const QString &offerId, const CloudMap &data)
{
    // The mapping takes a whole document rather than a bare map, so the fields are wrapped in one,
    // with the id supplied by the caller and the document marked as existing.
    CloudDocumentSnapshot document;
    document.id = offerId;
    document.exists = true;
    document.data = data;
    try {
        return FirestoreOfferRepositoryMapping::mapOfferDocument(document);
    } catch (const std::exception &error) {
        // An offer that does not read prices nothing: the rule refuses what depends on it.
        qDebug().noquote() << QStringLiteral("Order rule found an offer that does not read: %1 (%2)").arg(offerId, QString::fromStdString(error.what()));
        return std::nullopt;
    }
}

OrderSourceOfferPricingSnapshot pricing(CloudRuleContext &context, const QString &productRoot, const Offer &offer)
{
    // Only a revision offer whose customer bears an operational cost uses the rate.
    double rate = 0;
    // For other offers the rate stays 0 and the settings document is not read.
    if (RevisionOfferPricing::includesOperationalCostOnOffer(offer))
        rate = orderRuleCompanyVatRate(context, productRoot);
    return OrderSourceOfferPricingSnapshot::fromOffer(offer, rate);
}

bool pricingChanges(const Order::Fields &a, const Order::Fields &b)
{
    // The same eight fields are compared in carriesPricing. A pricing field added to the order
    // belongs in both, or a change to it would pass unnoticed here.
    return a.sourceOfferCurrency != b.sourceOfferCurrency || a.sourceOfferIsVatFree != b.sourceOfferIsVatFree
           || a.sourceOfferUnitPriceExclVat != b.sourceOfferUnitPriceExclVat || a.sourceOfferUnitPriceInclVat != b.sourceOfferUnitPriceInclVat
           || a.sourceOfferIsShippingExcluded != b.sourceOfferIsShippingExcluded
           || a.sourceOfferIsAssemblyExcluded != b.sourceOfferIsAssemblyExcluded || a.sourceOfferPaymentType != b.sourceOfferPaymentType
           || a.sourceOfferExchangeRate != b.sourceOfferExchangeRate;
}

// The prices are compared with plain equality, without a tolerance. A price of 100 over 3 units
// matches only if both sides hold the same unrounded quotient; storing 33.33 on the order would
// make this false.
bool carriesPricing(const Order::Fields &order, const OrderSourceOfferPricingSnapshot &pricing)
{
    // Both sides divide the same stored prices by the same quantity: the reals agree exactly.
    return order.sourceOfferCurrency == pricing.currency && order.sourceOfferIsVatFree == pricing.isVatFree
           && order.sourceOfferUnitPriceExclVat == pricing.unitPriceExclVat && order.sourceOfferUnitPriceInclVat == pricing.unitPriceInclVat
           && order.sourceOfferIsShippingExcluded == pricing.isShippingExcluded
           && order.sourceOfferIsAssemblyExcluded == pricing.isAssemblyExcluded && order.sourceOfferPaymentType == pricing.paymentType
           && order.sourceOfferExchangeRate == pricing.exchangeRate;
}

} // namespace quorvalin::OrderRuleSourceOffer
