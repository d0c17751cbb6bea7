#pragma once

#include "features/calculator/models/price_currency.h"
#include "features/reporting/models/reporting_summary.h"

#include <QString>

#include <optional>

namespace quorvalin {

// Report figures as text in the number language ("tr", "de", anything else English style). A
// figure that cannot be computed reads "—" (U+2014).
namespace ReportingDisplayFormatter {

// Two decimals, a space and "USD", "EUR" or "TL".
QString currencyAmount(std::optional<double> amount, const QString &numberLanguage, PriceCurrency currency);
QString convertedAmount(PriceCurrency currency, const QString &numberLanguage, std::optional<double> amountTry, double eurRate,
                        double usdRate);
// One decimal and " m³".
QString volume(std::optional<double> cubicMetres, const QString &numberLanguage);
// One decimal as a percentage of the number language.
QString marginPercent(std::optional<double> percent, const QString &numberLanguage);
// "label (12.5%)"; the label alone without a share.
QString labelWithShare(const QString &label, const QString &numberLanguage, std::optional<double> sharePercent);
// The stored converted count over the quote count, as a percentage (may exceed 100).
QString conversionRate(const ReportingSummary &summary, const QString &numberLanguage);
// "3 / 12 (25.0%)".
QString conversionSummary(const ReportingSummary &summary, const QString &numberLanguage);

} // namespace ReportingDisplayFormatter

} // namespace quorvalin
