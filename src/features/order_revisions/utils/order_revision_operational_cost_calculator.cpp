/*
 * Estimates what shipping and assembling an order's tank costs, in the offer's currency. Module
 * counts become shipping units and assembly panels, which are priced in TL; the margin is then
 * added, the sum converted and VAT applied last. The short overload only fetches the settings and
 * passes them to the long one, which works from its arguments alone.
 */
#include "features/order_revisions/utils/order_revision_operational_cost_calculator.h"

#include "core/stores/app_settings.h"
#include "core/utils/exchange_rate_rounding.h"
#include "core/utils/volume_pricing_tier_resolver.h"
#include "features/order_revisions/models/order_revision_requested_configuration.h"

#include <QString>

#include <cmath>

namespace quorvalin::OrderRevisionOperationalCostCalculator {

namespace {

struct OperationalCostPricesTl {
    double transport = 0;
    double transportBase = 0;
    double montage = 0;
    double montageBonus = 0;
};

struct OperationalCostRates {
    double usd = 0;
    double eur = 0;
};

OrderRevisionRequestedConfiguration tankParamsFromOrder(const Order &order)
{
    return OrderRevisionRequestedConfiguration::fromOrder(order);
}

double resolveMarginPercent(const Offer &offer, double orderVolume, const std::vector<VolumePricingTier> &tiers)
{
    // The offer's own margin replaces the tier margin and is not added to it: 5 on the offer with
    // a tier of 20 gives 5.
    if (offer.additionalMarginPercent() > 0)
        return offer.additionalMarginPercent();
    return VolumePricingTierResolver::resolve(tiers, orderVolume).marginPercent;
}

double shippingCostTl(const OrderRevisionRequestedConfiguration &tank, const OperationalCostPricesTl &prices)
{
    // With aFull 3, aHalf 1, bFull 2, bHalf 0, hFull 2 and hHalf 1 there are 3 levels, a length of
    // 3.5 and a width of 2. The perimeter is 7 + 4 = 11, so the units are 3 * 11 + 3.5 * 2 = 40.
    // The base price is added once, whatever the size.
    const double levels = double(tank.hFull) + (tank.hHalf == 1 ? 1 : 0);
    const double lengthModules = double(tank.aFull) + 0.5 * double(tank.aHalf);
    const double widthModules = double(tank.bFull) + 0.5 * double(tank.bHalf);
    const double perimeterModules = std::trunc(2 * lengthModules + 2 * widthModules);
    const double units = levels * perimeterModules + lengthModules * widthModules;
    return units * prices.transport + prices.transportBase;
}

double assemblyCostTl(const OrderRevisionRequestedConfiguration &tank, const OperationalCostPricesTl &prices)
{
    // Half modules count as whole panels here, unlike in shippingCostTl, because each is handled
    // as one piece. The same tank has a full ring of 10 and a half ring of 2, so 2 * 12 + 10 = 34
    // panels.
    const double fullRing = 2 * double(tank.aFull) + 2 * double(tank.bFull);
    const double halfRing = 2 * double(tank.aHalf) + 2 * double(tank.bHalf);
    // A half-height top level carries only the full ring; every full level carries both.
    const double panels = double(tank.hFull) * (fullRing + halfRing) + (tank.hHalf == 1 ? fullRing : 0);
    // The volume part is a fixed 10 TL per unit of volume and does not follow the price
    // parameters.
    return panels * prices.montage + tank.volume * 10 + panels * prices.montageBonus;
}

// Rates are TL per unit of currency, hence the division, and must not be zero. An amount in a
// currency other than USD and EUR stays in TL.
double convertTlToCurrencyExclVat(double amountTl, const QString &currency, const OperationalCostRates &rates)
{
    if (currency == QStringLiteral("USD"))
        return amountTl / rates.usd;
    if (currency == QStringLiteral("EUR"))
        return amountTl / rates.eur;
    return amountTl;
}

} // namespace

double operationalCostInclVat(const Order &order, const Offer &offer, const BomUnitPriceParameters &priceParams, double usdRate,
                              double eurRate, double kdvRatePercent, const std::vector<VolumePricingTier> &volumePricingTiers)
{
    // Rounded once here, so that prices are brought to TL and the total is taken back out with the
    // same rates.
    const OperationalCostRates rates{.usd = ExchangeRateRounding::round(usdRate), .eur = ExchangeRateRounding::round(eurRate)};
    const auto priceTl = [&](const char *key) {
        return priceParams.byKey(QString::fromLatin1(key)).toTl(rates.usd, rates.eur);
    };
    const OperationalCostPricesTl prices{.transport = priceTl("transport"),
                                         .transportBase = priceTl("transport_base"),
                                         .montage = priceTl("montage"),
                                         .montageBonus = priceTl("montage_bonus")};
    const OrderRevisionRequestedConfiguration tank = tankParamsFromOrder(order);
    const double marginPercent = resolveMarginPercent(offer, order.volume(), volumePricingTiers);
    // For example, 1000 TL with a margin of 20 becomes 1200; at a rate of 40 that is 30, and with
    // 20 percent VAT 36.
    const double amountTl = (shippingCostTl(tank, prices) + assemblyCostTl(tank, prices)) * (1 + marginPercent / 100);
    const double converted = convertTlToCurrencyExclVat(amountTl, offer.currency(), rates);
    return offer.isVatFree() ? converted : converted * (1 + kdvRatePercent / 100);
}

double operationalCostInclVat(const Order &order, const Offer &offer)
{
    const AppSettings &settings = AppSettings::instance();
    return operationalCostInclVat(order, offer, settings.priceParams(), settings.usdRate(), settings.eurRate(), settings.kdvRate(),
                                  settings.volumePricingTiers());
}

} // namespace quorvalin::OrderRevisionOperationalCostCalculator
