#include "features/reporting/utils/reporting_display_formatter.h"

namespace quorvalin::ReportingDisplayFormatter {

QString currencyAmount(std::optional<double>, const QString &, PriceCurrency)
{
    return QStringLiteral("—");
}

QString convertedAmount(PriceCurrency, const QString &, std::optional<double>, double, double)
{
    return QStringLiteral("—");
}

QString volume(std::optional<double>, const QString &)
{
    return QStringLiteral("—");
}

QString marginPercent(std::optional<double>, const QString &)
{
    return QStringLiteral("—");
}

QString labelWithShare(const QString &label, const QString &, std::optional<double>)
{
    return label;
}

QString conversionRate(const ReportingSummary &, const QString &)
{
    return QStringLiteral("—");
}

QString conversionSummary(const ReportingSummary &, const QString &)
{
    return QStringLiteral("—");
}

} // namespace quorvalin::ReportingDisplayFormatter
