#include "features/reporting/utils/reporting_rollup_month_keys.h"

#include "features/reporting/models/reporting_period_resolver.h"

#include <QLatin1Char>
#include <QStringLiteral>

namespace quorvalin::ReportingRollupMonthKeys {

namespace {

QStringList monthsOfYear(const QString &yearKey)
{
    bool isNumber = false;
    const int year = yearKey.toInt(&isNumber);
    if (!isNumber)
        return {};
    QStringList keys;
    keys.reserve(12);
    for (int month = 1; month <= 12; ++month)
        keys.append(QStringLiteral("%1-%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0')));
    return keys;
}

// Whole business months from the one holding the start to the last one that begins before the
// end: a range ending on a month's last day leaves the next month out.
QStringList monthsOfRange(const LocalDateTime &start, const LocalDateTime &end)
{
    QStringList keys;
    if (!start.isBefore(end))
        return keys;
    for (ReportingPeriod month = ReportingPeriodResolver::resolve(start, ReportingPeriodType::Month);
         month.start().isBefore(end); month = ReportingPeriodResolver::next(month))
        keys.append(month.key());
    return keys;
}

} // namespace

QStringList overlapping(const ReportingPeriod &period)
{
    switch (period.type()) {
    case ReportingPeriodType::Week:
        return {};
    case ReportingPeriodType::Month:
        return {period.key()};
    case ReportingPeriodType::Year:
        return monthsOfYear(period.key());
    case ReportingPeriodType::Custom:
        break;
    }
    return monthsOfRange(period.start(), period.end());
}

} // namespace quorvalin::ReportingRollupMonthKeys
