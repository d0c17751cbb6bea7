#include "features/settings/utils/sheet_thickness_price_slots.h"

#include "features/settings/models/thickness_rules.h"

#include <algorithm>
#include <cmath>

namespace quorvalin {

namespace {

// The key nearest to `slot` in insertion order; a later key wins only when strictly nearer.
template <typename V> const V *nearestValue(const ThicknessKeyedMap<V> &map, double slot)
{
    const V *best = nullptr;
    double bestDistance = 0;
    for (const auto &[mm, value] : map.entries()) {
        const double distance = std::fabs(mm - slot);
        if (best == nullptr || distance < bestDistance) {
            best = &value;
            bestDistance = distance;
        }
    }
    return best;
}

bool hasPriceNear(const ThicknessKeyedMap<double> &prices, double slot)
{
    for (const auto &[mm, price] : prices.entries()) {
        Q_UNUSED(price);
        if (std::fabs(mm - slot) < kSheetThicknessSlotToleranceMm)
            return true;
    }
    return false;
}

BomUnitPriceParameters ensureSlotsFor(const BomUnitPriceParameters &parameters, const QString &key,
                                      const MaterialThicknessProfile &profile)
{
    std::vector<BomPriceParameter> list = parameters.toList();
    auto found = std::find_if(list.begin(), list.end(), [&key](const BomPriceParameter &p) { return p.key() == key; });
    if (found == list.end())
        return parameters;
    const BomPriceParameter &parameter = *found;

    ThicknessKeyedMap<double> prices = parameter.valuesByThicknessMm();
    ThicknessKeyedMap<PriceCurrency> currencies = parameter.currenciesByThicknessMm();
    const size_t currencyCountBefore = currencies.size();
    bool priceAdded = false;

    for (const double mm : profile.collectThicknessMmValues()) {
        const double slot = normalizeDynamicSheetThicknessPriceMm(mm);
        const PriceCurrency *nearestCurrency = nearestValue(currencies, slot);
        const PriceCurrency seededCurrency = nearestCurrency ? *nearestCurrency : parameter.currency();
        if (hasPriceNear(prices, slot)) {
            if (!currencies.contains(slot))
                currencies.set(slot, seededCurrency);
            continue;
        }
        const double *nearestPrice = nearestValue(prices, slot);
        prices.set(slot, nearestPrice ? *nearestPrice : parameter.value());
        currencies.set(slot, seededCurrency);
        priceAdded = true;
    }

    if (!priceAdded && currencies.size() == currencyCountBefore)
        return parameters;
    *found = BomPriceParameter(parameter.key(), parameter.name(), parameter.value(), parameter.currency(),
                               std::move(prices), std::move(currencies));
    return BomUnitPriceParameters::fromList(list);
}

} // namespace

BomUnitPriceParameters SheetThicknessPriceSlots::ensureSlotsForRules(const BomUnitPriceParameters &parameters,
                                                                     const ThicknessRules &rules)
{
    const BomUnitPriceParameters withStainless =
        ensureSlotsFor(parameters, QStringLiteral("steel_stainless"), rules.chrome());
    return ensureSlotsFor(withStainless, QStringLiteral("steel_galvanized"), rules.galvanized());
}

} // namespace quorvalin
