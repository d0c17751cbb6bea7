/*
 * Shortens a period to a text that fits under a chart axis, by cutting its key or its translated
 * month name.
 */
#include "features/reporting/utils/reporting_chart_formatter.h"

#include "core/utils/label_translation.h"

namespace quorvalin::ReportingChartFormatter {

namespace {

constexpr int kMonthAbbreviationLength = 3;

} // namespace

QString periodLabel(const ReportingPeriod &period)
{
    switch (period.type()) {
    case ReportingPeriodType::Week: {
        const qsizetype marker = period.key().indexOf(QStringLiteral("-W"));
        // Skips the two characters of "-W", so "2026-W07" leaves "07"; a key without the marker is
        // shown whole.
        const QString week = marker < 0 ? period.key() : period.key().mid(marker + 2);
        return LabelTranslation::translate(QStringLiteral("reporting_chart_week_abbreviation")) + week;
    }
    case ReportingPeriodType::Month: {
        const QString monthKey = period.labelArg(QStringLiteral("month"));
        // Without a month argument there is no name to translate, so the key stands in, "2026-03"
        // as "2026 03".
        if (monthKey.isEmpty()) {
            QString key = period.key();
            return key.replace(QLatin1Char('-'), QLatin1Char(' '));
        }
        const QString name = LabelTranslation::translate(monthKey);
        return name.size() > kMonthAbbreviationLength ? name.left(kMonthAbbreviationLength) : name;
    }
    default:
        return period.key();
    }
}

} // namespace quorvalin::ReportingChartFormatter
