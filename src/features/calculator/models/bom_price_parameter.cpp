/*
 * Reads price parameters from JSON, writes them back and turns them into TL prices. A lookup on a
 * steel sheet parameter normalises the asked thickness, takes the nearest stored price and
 * currency, then converts with the rates the caller passes in. Parsing normalises stored
 * thicknesses the same way and ends with a migration that fills missing prices and currencies.
 * Parameters with other keys use their base value and currency.
 */
#include "features/calculator/models/bom_price_parameter.h"

#include "core/utils/fixed_point_text.h"
#include "core/utils/text_parsing_helpers.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace quorvalin {

namespace {

// Text without a finite number yields nothing, and the callers skip that entry. A NaN key would
// fail every distance comparison, so no thickness could match it.
std::optional<double> thicknessFromKeyText(const std::string &key)
{
    const std::optional<double> parsed = TextParsingHelpers::tryParsePlainDouble(QString::fromStdString(key));
    if (!parsed || !std::isfinite(*parsed))
        return std::nullopt;
    return normalizeDynamicSheetThicknessPriceMm(*parsed);
}

// Bad entries are dropped one by one. If none is left, the migration in fromJson() gives a steel
// parameter its base value at the standard thicknesses.
ThicknessKeyedMap<double> parseValuesByThicknessMm(const nlohmann::ordered_json &value)
{
    ThicknessKeyedMap<double> result;
    if (!value.is_object())
        return result;
    for (const auto &[key, price] : value.items()) {
        const std::optional<double> mm = thicknessFromKeyText(key);
        if (!mm || !price.is_number())
            continue;
        result.set(*mm, price.get<double>());
    }
    return result;
}

ThicknessKeyedMap<PriceCurrency> parseCurrenciesByThicknessMm(const nlohmann::ordered_json &value)
{
    ThicknessKeyedMap<PriceCurrency> result;
    if (!value.is_object())
        return result;
    for (const auto &[key, name] : value.items()) {
        const std::optional<double> mm = thicknessFromKeyText(key);
        if (!mm || name.is_null())
            continue;
        // get<std::string>() throws on a value that is not a string, so such a value becomes its
        // JSON text and, if that names no currency, is skipped.
        const QString text = name.is_string() ? QString::fromStdString(name.get<std::string>())
                                              : QString::fromStdString(name.dump());
        const std::optional<PriceCurrency> currency = priceCurrencyFromName(text);
        if (!currency)
            continue;
        result.set(*mm, *currency);
    }
    return result;
}

// The value at the key that nearestSheetThicknessKey() picks for an already normalised thickness,
// read in place: a bill asks this for every sheet line.
template <typename V> const V &bomPriceValueNearest(const ThicknessKeyedMap<V> &map, double target)
{
    for (const auto &[key, value] : map.entries()) {
        if (std::fabs(key - target) < kSheetThicknessSlotToleranceMm)
            return value;
    }
    // The map must not be empty here, as front() needs an entry; the callers test isEmpty() first.
    // With entries at 1.5 and 2.0 and a target of 1.8 the distances are 0.3 and 0.2, so the value
    // at 2.0 is returned.
    const auto *best = &map.entries().front();
    double bestDistance = std::fabs(best->first - target);
    for (const auto &entry : map.entries()) {
        const double distance = std::fabs(entry.first - target);
        if (distance < bestDistance) {
            best = &entry;
            bestDistance = distance;
        }
    }
    return best->second;
}

} // namespace

// The match is exact and case-sensitive. hasThicknessPrices() rests on it, so a further key priced
// by thickness has to be added here before migration and lookups treat it as one.
bool isSteelSheetPriceParameterKey(const QString &key)
{
    return key == QLatin1String("steel_stainless") || key == QLatin1String("steel_galvanized");
}

// Returns the slot itself, so 2.9995 comes back as 3.0. The slots lie at least 0.2 apart, so at
// most one can match.
std::optional<double> normalizeSheetThicknessPriceMm(double mm)
{
    for (const double slot : kStandardSheetThicknessesMm) {
        if (std::fabs(slot - mm) < kSheetThicknessSlotToleranceMm)
            return slot;
    }
    return std::nullopt;
}

double normalizeDynamicSheetThicknessPriceMm(double mm)
{
    if (const std::optional<double> slot = normalizeSheetThicknessPriceMm(mm))
        return *slot;
    return FixedPointText::round(mm, 1);
}

QString sheetThicknessKeyText(double mm)
{
    return FixedPointText::format(mm, 1);
}

std::optional<double> nearestSheetThicknessKey(const std::vector<double> &keys, double mm)
{
    if (keys.empty())
        return std::nullopt;
    const double target = normalizeDynamicSheetThicknessPriceMm(mm);
    // This pass takes the first key within the tolerance even if a later one is closer: keys
    // 1.0005 and 1.0 with a target of 1.0 give 1.0005. bomPriceValueNearest() repeats both passes,
    // so the two must change together.
    for (const double key : keys) {
        if (std::fabs(key - target) < kSheetThicknessSlotToleranceMm)
            return key;
    }
    double best = keys.front();
    double bestDistance = std::fabs(best - target);
    for (const double key : keys) {
        const double distance = std::fabs(key - target);
        // The strict comparison keeps the earlier key on a tie: with keys 1.0 and 2.0 and a target
        // of 1.5, 1.0 stays.
        if (distance < bestDistance) {
            best = key;
            bestDistance = distance;
        }
    }
    return best;
}

// Rates are TL per unit of foreign currency: 3.3 USD at a rate of 30 gives 99 TL. A TL amount
// ignores both rates.
double convertToTl(double amount, PriceCurrency currency, double usdRate, double eurRate)
{
    switch (currency) {
    case PriceCurrency::Usd:
        return amount * usdRate;
    case PriceCurrency::Eur:
        return amount * eurRate;
    case PriceCurrency::Tl:
        break;
    }
    return amount;
}

BomPriceParameter::BomPriceParameter(QString key, QString name, double value, PriceCurrency currency,
                                     ThicknessKeyedMap<double> valuesByThicknessMm,
                                     ThicknessKeyedMap<PriceCurrency> currenciesByThicknessMm)
    : m_key(std::move(key)), m_name(std::move(name)), m_value(value), m_currency(currency),
      m_valuesByThicknessMm(std::move(valuesByThicknessMm)),
      m_currenciesByThicknessMm(std::move(currenciesByThicknessMm))
{
}

// An absent argument keeps the current field, but a map that is given and empty replaces the
// stored one. No migration runs here, so the map then stays empty.
BomPriceParameter BomPriceParameter::copyWith(std::optional<double> value, std::optional<PriceCurrency> currency,
                                              std::optional<ThicknessKeyedMap<double>> valuesByThicknessMm,
                                              std::optional<ThicknessKeyedMap<PriceCurrency>> currenciesByThicknessMm) const
{
    return BomPriceParameter(m_key, m_name, value.value_or(m_value), currency.value_or(m_currency),
                             valuesByThicknessMm ? std::move(*valuesByThicknessMm) : m_valuesByThicknessMm,
                             currenciesByThicknessMm ? std::move(*currenciesByThicknessMm) : m_currenciesByThicknessMm);
}

BomPriceParameter BomPriceParameter::withThicknessPricesMigrated() const
{
    if (!hasThicknessPrices())
        return *this;
    ThicknessKeyedMap<double> prices = m_valuesByThicknessMm;
    // Only an empty map is filled: 1.2 USD without maps becomes 1.2 at all seven standard
    // thicknesses. A map with just 1.0 and 2.0 keeps those two, and lookups use the nearer.
    if (prices.isEmpty()) {
        for (const double slot : kStandardSheetThicknessesMm)
            prices.set(slot, m_value);
    }
    ThicknessKeyedMap<PriceCurrency> currencies = m_currenciesByThicknessMm;
    for (const auto &[mm, price] : prices.entries()) {
        Q_UNUSED(price);
        // Without this fill a price could take another thickness's currency: with USD stored for
        // 1.0 alone, a lookup at 3.0 would find USD even if the base currency is TL.
        if (!currencies.contains(mm))
            currencies.set(mm, m_currency);
    }
    return copyWith(std::nullopt, std::nullopt, std::move(prices), std::move(currencies));
}

double BomPriceParameter::toTl(double usdRate, double eurRate) const
{
    return convertToTl(m_value, m_currency, usdRate, eurRate);
}

double BomPriceParameter::priceForThicknessMm(double mm) const
{
    if (!hasThicknessPrices() || m_valuesByThicknessMm.isEmpty())
        return m_value;
    return bomPriceValueNearest(m_valuesByThicknessMm, normalizeDynamicSheetThicknessPriceMm(mm));
}

PriceCurrency BomPriceParameter::currencyForThicknessMm(double mm) const
{
    if (!hasThicknessPrices() || m_currenciesByThicknessMm.isEmpty())
        return m_currency;
    return bomPriceValueNearest(m_currenciesByThicknessMm, normalizeDynamicSheetThicknessPriceMm(mm));
}

// Price and currency come from separate searches, which pick the same thickness when both maps
// hold the same keys in the same order. With 3.3 USD at the standard thicknesses and a USD rate of
// 30, 1.8 mm takes the 2.0 entries and returns 99.
double BomPriceParameter::toTlForThickness(double mm, double usdRate, double eurRate) const
{
    if (!hasThicknessPrices())
        return convertToTl(m_value, m_currency, usdRate, eurRate);
    // Price and currency are looked up at the same thickness: normalise it once.
    const double target = normalizeDynamicSheetThicknessPriceMm(mm);
    const double price =
        m_valuesByThicknessMm.isEmpty() ? m_value : bomPriceValueNearest(m_valuesByThicknessMm, target);
    const PriceCurrency currency =
        m_currenciesByThicknessMm.isEmpty() ? m_currency : bomPriceValueNearest(m_currenciesByThicknessMm, target);
    return convertToTl(price, currency, usdRate, eurRate);
}

nlohmann::ordered_json BomPriceParameter::toJson() const
{
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["key"] = m_key.toStdString();
    map["name"] = m_name.toStdString();
    map["value"] = m_value;
    map["currency"] = priceCurrencyName(m_currency).toStdString();
    // An empty map is left out, and fromJson() reads its absence as empty. Thicknesses that differ
    // only past the first decimal would share a key, and the later would overwrite the earlier.
    if (!m_valuesByThicknessMm.isEmpty()) {
        nlohmann::ordered_json prices = nlohmann::ordered_json::object();
        for (const auto &[mm, price] : m_valuesByThicknessMm.entries())
            prices[sheetThicknessKeyText(mm).toStdString()] = price;
        map["valuesByThicknessMm"] = std::move(prices);
    }
    if (!m_currenciesByThicknessMm.isEmpty()) {
        nlohmann::ordered_json currencies = nlohmann::ordered_json::object();
        for (const auto &[mm, currency] : m_currenciesByThicknessMm.entries())
            currencies[sheetThicknessKeyText(mm).toStdString()] = priceCurrencyName(currency).toStdString();
        map["currenciesByThicknessMm"] = std::move(currencies);
    }
    return map;
}

BomPriceParameter BomPriceParameter::fromJson(const nlohmann::ordered_json &map)
{
    if (!map.is_object())
        throw InvalidBomPriceParameterException();
    const auto key = map.find("key");
    const auto name = map.find("name");
    const auto value = map.find("value");
    const auto currency = map.find("currency");
    // Types are tested before get<>() because a mistyped get throws the JSON library's own
    // exception, which BomUnitPriceParameters::fromJsonList() does not catch; one bad entry would
    // then stop the whole list from loading.
    if (key == map.end() || !key->is_string() || name == map.end() || !name->is_string()
        || value == map.end() || !value->is_number() || currency == map.end() || !currency->is_string())
        throw InvalidBomPriceParameterException();
    const std::optional<PriceCurrency> parsedCurrency =
        priceCurrencyFromName(QString::fromStdString(currency->get<std::string>()));
    if (!parsedCurrency)
        throw InvalidBomPriceParameterException();

    const auto prices = map.find("valuesByThicknessMm");
    const auto currencies = map.find("currenciesByThicknessMm");
    return BomPriceParameter(QString::fromStdString(key->get<std::string>()),
                             QString::fromStdString(name->get<std::string>()), value->get<double>(), *parsedCurrency,
                             prices == map.end() ? ThicknessKeyedMap<double>() : parseValuesByThicknessMm(*prices),
                             currencies == map.end() ? ThicknessKeyedMap<PriceCurrency>()
                                                     : parseCurrenciesByThicknessMm(*currencies))
        .withThicknessPricesMigrated();
}

bool BomPriceParameter::operator==(const BomPriceParameter &other) const
{
    return m_key == other.m_key && m_name == other.m_name && m_value == other.m_value
        && m_currency == other.m_currency && m_valuesByThicknessMm == other.m_valuesByThicknessMm
        && m_currenciesByThicknessMm == other.m_currenciesByThicknessMm;
}

} // namespace quorvalin
