/*
 * Fills the translated label template of a period with its arguments, and gives week periods a
 * second text with the week number.
 */
#include "features/reporting/utils/reporting_period_label.h"

#include "core/utils/label_translation.h"

namespace quorvalin::ReportingPeriodLabel {

namespace {

bool isMonthArgument(const QString &name)
{
    return name == QLatin1String("month") || name == QLatin1String("startMonth") || name == QLatin1String("endMonth");
}

} // namespace

QString primary(const ReportingPeriod &period)
{
    QString text = LabelTranslation::translate(period.labelKey());
    for (const auto &[name, value] : period.labelArgs()) {
        // Month arguments hold translation keys, so they are translated before they go in; days,
        // years and other values are inserted as they stand.
        const QString shown = isMonthArgument(name) ? LabelTranslation::translate(value) : value;
        text.replace(QLatin1Char('{') + name + QLatin1Char('}'), shown);
    }
    return text;
}

std::optional<QString> secondary(const ReportingPeriod &period)
{
    if (period.type() != ReportingPeriodType::Week)
        return std::nullopt;
    const QString week = period.labelArg(QStringLiteral("week"));
    // Without a number the label would show a gap, so there is no second text.
    if (week.isEmpty())
        return std::nullopt;
    return LabelTranslation::translate(QStringLiteral("reporting_period_week_number_label")).replace(QStringLiteral("{week}"), week);
}

} // namespace quorvalin::ReportingPeriodLabel
