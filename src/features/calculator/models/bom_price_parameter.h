#pragma once

#include "features/calculator/models/price_currency.h"
#include "features/calculator/models/thickness_keyed_map.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <exception>
#include <optional>

namespace quorvalin {

// A stored price parameter lacks a required field or names an unknown currency.
class InvalidBomPriceParameterException : public std::exception {
public:
    const char *what() const noexcept override { return "invalid price parameter"; }
};

// The standard sheet thicknesses that carry prices, in slot order, and the slot tolerance.
inline constexpr std::array<double, 7> kStandardSheetThicknessesMm{0.8, 1.0, 1.2, 1.5, 2.0, 2.5, 3.0};
inline constexpr double kSheetThicknessSlotToleranceMm = 0.001;

// True for "steel_stainless" and "steel_galvanized", the only keys priced per thickness.
bool isSteelSheetPriceParameterKey(const QString &key);
// The first standard thickness within the tolerance of `mm`, else nothing.
std::optional<double> normalizeSheetThicknessPriceMm(double mm);
// The standard thickness within the tolerance, else `mm` rounded to one decimal.
double normalizeDynamicSheetThicknessPriceMm(double mm);
// The thickness as a map key of the stored form: exactly one decimal ("0.8", "3.0").
QString sheetThicknessKeyText(double mm);

// One unit price of the bill of materials. The two steel sheet parameters also carry a price and
// a currency per sheet thickness.
class BomPriceParameter {
public:
    BomPriceParameter(QString key, QString name, double value, PriceCurrency currency,
                      ThicknessKeyedMap<double> valuesByThicknessMm = {},
                      ThicknessKeyedMap<PriceCurrency> currenciesByThicknessMm = {});

    const QString &key() const { return m_key; }
    const QString &name() const { return m_name; }
    double value() const { return m_value; }
    PriceCurrency currency() const { return m_currency; }
    const ThicknessKeyedMap<double> &valuesByThicknessMm() const { return m_valuesByThicknessMm; }
    const ThicknessKeyedMap<PriceCurrency> &currenciesByThicknessMm() const { return m_currenciesByThicknessMm; }

    // A copy with the given fields replaced; key and name never change.
    BomPriceParameter copyWith(std::optional<double> value = std::nullopt,
                               std::optional<PriceCurrency> currency = std::nullopt,
                               std::optional<ThicknessKeyedMap<double>> valuesByThicknessMm = std::nullopt,
                               std::optional<ThicknessKeyedMap<PriceCurrency>> currenciesByThicknessMm = std::nullopt) const;

    bool hasThicknessPrices() const { return isSteelSheetPriceParameterKey(m_key); }

    // Steel parameters leave with a price (the base value for every standard thickness when
    // none is stored) and a currency for every priced thickness; others are returned unchanged.
    BomPriceParameter withThicknessPricesMigrated() const;

    double toTl(double usdRate, double eurRate) const;
    double priceForThicknessMm(double mm) const;
    PriceCurrency currencyForThicknessMm(double mm) const;
    double toTlForThickness(double mm, double usdRate, double eurRate) const;

    // {"key", "name", "value", "currency"} plus the two thickness maps when they are not empty.
    nlohmann::ordered_json toJson() const;
    // Throws InvalidBomPriceParameterException for a missing or mistyped required field.
    static BomPriceParameter fromJson(const nlohmann::ordered_json &map);

    bool operator==(const BomPriceParameter &other) const;

private:
    QString m_key;
    QString m_name;
    double m_value;
    PriceCurrency m_currency;
    ThicknessKeyedMap<double> m_valuesByThicknessMm;
    ThicknessKeyedMap<PriceCurrency> m_currenciesByThicknessMm;
};

// The key of `keys` nearest to `mm` once `mm` is normalised; the first within the tolerance wins,
// then the smallest distance, the earlier key on a tie. Nothing for no keys.
std::optional<double> nearestSheetThicknessKey(const std::vector<double> &keys, double mm);

double convertToTl(double amount, PriceCurrency currency, double usdRate, double eurRate);

} // namespace quorvalin
