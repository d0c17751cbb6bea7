#include "features/offers/server/offer_pricing_standing.h"

#include "core/firebase/firestore_path_resolver.h"
#include "core/models/organization_settings.h"
#include "core/utils/volume_pricing_tier_resolver.h"
#include "features/orders/models/order_status.h"
#include "platform/cloud/security/cloud_access_rules.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace quorvalin::OfferPricingStanding {

namespace {

const QString kPricingDiscountPercent = QStringLiteral("discountPercent");
const QString kPricingDiscountAmount = QStringLiteral("discountAmountInclVat");
const QString kPricingPriceInclVat = QStringLiteral("priceInclVat");
const QString kPricingQuantity = QStringLiteral("quantity");
const QString kPricingCurrency = QStringLiteral("currency");
const QString kPricingVolume = QStringLiteral("volume");

// Rounding of the page's conversions (rates, VAT, the ratio of a manual price) stays far below
// this share of a price or percentage.
constexpr double kPricingRelativeTolerance = 1e-9;

// An amount of the offer: 0 when absent or null (the reader's default); none when it is no
// finite number, which the application never writes.
std::optional<double> pricingAmount(const CloudMap &offer, const QString &key)
{
    const CloudValue *value = offer.find(key);
    if (!value || value->isNull())
        return 0.0;
    if (!value->isNumber() || !std::isfinite(value->toDouble()))
        return std::nullopt;
    return value->toDouble();
}

// Whether a is at most b, give or take rounding; false for NaN.
bool pricingAtMost(double a, double b)
{
    return a <= b + std::abs(b) * kPricingRelativeTolerance + kPricingRelativeTolerance;
}

// The prices are totals over the quantity; the discount amount is one tank's. The application
// divides by nothing but a positive quantity.
double pricingQuantity(const CloudMap &offer)
{
    const CloudValue *value = offer.find(kPricingQuantity);
    return value && value->isInteger() && value->toInteger() > 0 ? double(value->toInteger()) : 1.0;
}

// The largest discount staff may give on a tank of the offer's volume, in percent: the tier of
// the company's stored settings (the defaults without a document); none for an offer without a
// readable volume.
std::optional<double> pricingMaxDiscountPercent(CloudRuleContext &context, const QString &companyId, const QString &productId,
                                                const CloudMap &offer)
{
    const CloudValue *volume = offer.find(kPricingVolume);
    if (!volume || !volume->isNumber() || !std::isfinite(volume->toDouble()))
        return std::nullopt;
    const FirestorePathResolver paths(nullptr, companyId, productId);
    const std::optional<CloudMap> settings = context.read(paths.organizationSettingsDocument());
    const std::vector<VolumePricingTier> tiers =
        settings ? OrganizationSettings::fromFirestore(*settings).volumePricingTiers() : std::vector<VolumePricingTier>();
    return VolumePricingTierResolver::resolve(tiers, volume->toDouble()).maxDiscountPercent;
}

bool pricingSameCurrency(const CloudMap &offer, const CloudMap &stored)
{
    return offer.value(kPricingCurrency) == stored.value(kPricingCurrency);
}

} // namespace

const QSet<QString> &fields()
{
    static const QSet<QString> pricing = {
        QStringLiteral("currency"),
        QStringLiteral("exchangeRate"),
        QStringLiteral("isVatFree"),
        QStringLiteral("priceExclVat"),
        kPricingPriceInclVat,
        kPricingQuantity,
        QStringLiteral("isShippingExcluded"),
        QStringLiteral("isAssemblyExcluded"),
        QStringLiteral("paymentType"),
        QStringLiteral("paymentTypeAdjustmentPercent"),
        kPricingDiscountPercent,
        kPricingDiscountAmount,
        QStringLiteral("additionalMarginPercent"),
        QStringLiteral("additionalAmountInclVat"),
        QStringLiteral("revisionOperationalCostInclVat"),
        QStringLiteral("revisionOperationalCostBearer"),
    };
    return pricing;
}

bool hasActiveLinkedOrder(CloudRuleContext &context, const QString &companyId, const QString &productId, const QString &offerId)
{
    const QString orders = FirestorePathResolver(nullptr, companyId, productId).ordersCollection();
    const CloudValue id(offerId);
    for (const QString &link : {QStringLiteral("sourceOfferId"), QStringLiteral("activeSourceOfferId")}) {
        for (const std::pair<QString, CloudMap> &order : context.documentsWith(orders, link, id)) {
            const CloudValue *status = order.second.find(QStringLiteral("status"));
            // The order reader's vocabulary: only "cancelled" ends an order.
            const std::optional<QString> text = status && status->isText() ? std::optional<QString>(status->toText()) : std::nullopt;
            if (OrderStatusStorage::fromStorageValue(text) != OrderStatus::cancelled)
                return true;
        }
    }
    return false;
}

bool staysWithinStaffDiscount(CloudRuleContext &context, const QString &companyId, const QString &productId,
                              const CloudMap &offer, const CloudMap *stored)
{
    const std::optional<double> percent = pricingAmount(offer, kPricingDiscountPercent);
    const std::optional<double> amount = pricingAmount(offer, kPricingDiscountAmount);
    if (!percent || !amount)
        return false;
    // What the offer held already, the page keeps (a manager's grant, or a tier since lowered).
    const std::optional<double> storedPercent = stored ? pricingAmount(*stored, kPricingDiscountPercent) : std::nullopt;
    const std::optional<double> storedAmount =
        stored && pricingSameCurrency(offer, *stored) ? pricingAmount(*stored, kPricingDiscountAmount) : std::nullopt;
    const bool percentKept = *percent <= 0 || (storedPercent && pricingAtMost(*percent, *storedPercent));
    const bool amountKept = *amount <= 0 || (storedAmount && pricingAtMost(*amount, *storedAmount));
    if (percentKept && amountKept)
        return true;

    const std::optional<double> maxPercent = pricingMaxDiscountPercent(context, companyId, productId, offer);
    if (!maxPercent)
        return false;
    if (!percentKept && !pricingAtMost(*percent, *maxPercent))
        return false;
    if (!amountKept) {
        const std::optional<double> price = pricingAmount(offer, kPricingPriceInclVat);
        if (!price)
            return false;
        // The unit price before the discount: what the page's limit is a share of.
        const double before = *price / pricingQuantity(offer) + *amount;
        if (!pricingAtMost(*amount, before * *maxPercent / 100))
            return false;
    }
    return true;
}

} // namespace quorvalin::OfferPricingStanding
