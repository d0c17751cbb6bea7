#pragma once

#include <QString>

#include <optional>
#include <string>

// Number texts for the pricing records: fixed-point rounding on the exact binary value with ties
// away from zero, and the tr/de/en number styles of shown and typed numbers. Kept small and
// private to pricing until the shared number helper is available to depend on.
namespace quorvalin::pricing_number_text {

// The value as fixed-point text with exactly `digits` decimals and "." as decimal point.
std::string fixedPoint(double value, int digits);

// The value rounded to `digits` decimals: its fixed-point text read back as a double.
double roundTo(double value, int digits);

// The value in the number style of `lang` ("tr" and "de": "." groups, "," decimals; else English).
// Without `fractionDigits`: whole values without decimals, others with at most two decimals and
// trailing zeros dropped.
QString format(const QString &lang, double value, std::optional<int> fractionDigits = std::nullopt);

// Places the percent sign for `lang`: "%12,5" (tr), "12,5 %" (de), "12.5%" (others).
QString formatPercentage(const QString &numberText, const QString &lang);

// Strict reading of a typed number in the style of `lang`; nothing for anything else.
std::optional<double> tryParse(const QString &text, const QString &lang);

// Reads a whole plain decimal text ("-12.5", "3", ".5") as a double.
std::optional<double> parseDecimal(const std::string &text);

} // namespace quorvalin::pricing_number_text
