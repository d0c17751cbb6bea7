/*
 * Builds the texts of report figures from optional numbers. Amounts, volumes and percentages share
 * one pattern: an empty optional becomes the dash, otherwise the number is formatted for the
 * language and its unit added. The longer texts are put together from the shorter ones, so that a
 * percentage looks the same alone, behind a label or in the conversion summary.
 */
#include "features/reporting/utils/reporting_display_formatter.h"

#include "core/utils/locale_number_helper.h"
#include "features/order_revisions/utils/order_work_order_tension_sheet_display.h"
#include "features/reporting/utils/reporting_currency_converter.h"

#include <algorithm>
#include <limits>

namespace quorvalin::ReportingDisplayFormatter {

namespace {

QString missingFigure()
{
    return QStringLiteral("\u2014");
}

QString wholeCount(std::int64_t count, const QString &numberLanguage)
{
    // The formatter is handed an int, so a 64-bit count is held within its range before the cast:
    // 3,000,000,000 shows as 2,147,483,647 instead of wrapping to another number.
    const std::int64_t limit = std::numeric_limits<int>::max();
    return OrderWorkOrderTensionSheetDisplay::formatFaceQuantity(int(std::clamp<std::int64_t>(count, -limit, limit)),
                                                                 numberLanguage);
}

} // namespace

QString currencyAmount(std::optional<double> amount, const QString &numberLanguage, PriceCurrency currency)
{
    if (!amount)
        return missingFigure();
    return LocaleNumberHelper::format(numberLanguage, *amount, 2) + QLatin1Char(' ') + priceCurrencyDisplayCode(currency);
}

QString convertedAmount(PriceCurrency currency, const QString &numberLanguage, std::optional<double> amountTry, double eurRate,
                        double usdRate)
{
    // A missing amount and an invalid rate both come back empty from the conversion, so both end
    // as the dash.
    return currencyAmount(ReportingCurrencyConverter::convertTryAmount(amountTry, currency, eurRate, usdRate), numberLanguage,
                          currency);
}

QString volume(std::optional<double> cubicMetres, const QString &numberLanguage)
{
    if (!cubicMetres)
        return missingFigure();
    return LocaleNumberHelper::format(numberLanguage, *cubicMetres, 1) + QStringLiteral(" m\u00b3");
}

QString marginPercent(std::optional<double> percent, const QString &numberLanguage)
{
    if (!percent)
        return missingFigure();
    return LocaleNumberHelper::formatPercentage(LocaleNumberHelper::format(numberLanguage, *percent, 1), numberLanguage);
}

QString labelWithShare(const QString &label, const QString &numberLanguage, std::optional<double> sharePercent)
{
    if (!sharePercent)
        return label;
    return label + QStringLiteral(" (") + marginPercent(sharePercent, numberLanguage) + QLatin1Char(')');
}

QString conversionRate(const ReportingSummary &summary, const QString &numberLanguage)
{
    // The stored count, not the clamped display count: a rate above 100 % shows the roll-up as it is.
    if (summary.offers.count <= 0)
        return missingFigure();
    // Dividing as doubles keeps the fraction that integer division would drop: 3 of 12 gives 0.25,
    // then 25.
    return marginPercent(double(summary.offersConverted) / double(summary.offers.count) * 100, numberLanguage);
}

QString conversionSummary(const ReportingSummary &summary, const QString &numberLanguage)
{
    // The counts pass through the int limit of wholeCount but the rate is taken from the stored
    // ones. Without quotes the brackets hold the dash.
    return wholeCount(summary.offersConverted, numberLanguage) + QStringLiteral(" / ") +
           wholeCount(summary.offers.count, numberLanguage) + QStringLiteral(" (") + conversionRate(summary, numberLanguage) +
           QLatin1Char(')');
}

} // namespace quorvalin::ReportingDisplayFormatter
