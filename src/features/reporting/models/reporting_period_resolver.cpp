/*
 * Turns an instant or a pair of dates into a report period with its key, UTC bounds and label
 * arguments. An instant is first shifted to its business date, the calendar work is done on that
 * plain date, and the resulting first day and day after the last are turned back into UTC
 * instants. Stepping to a neighbour relies on this round trip: it reads a date from one of the
 * bounds and resolves again, so both conversions must use the same offset.
 */
#include "features/reporting/models/reporting_period_resolver.h"

#include <QLatin1Char>
#include <QStringLiteral>

namespace quorvalin::ReportingPeriodResolver {

namespace {

// The business calendar runs three hours ahead of UTC, without daylight saving.
constexpr qint64 kReportingBusinessOffsetMicros = 3LL * 3600 * 1000 * 1000;

const char *const kReportingMonthKeys[12] = {
    "reporting_month_january",   "reporting_month_february", "reporting_month_march",    "reporting_month_april",
    "reporting_month_may",       "reporting_month_june",     "reporting_month_july",     "reporting_month_august",
    "reporting_month_september", "reporting_month_october",  "reporting_month_november", "reporting_month_december",
};


// 00:00 business time of the date, as a UTC instant.
LocalDateTime startOfBusinessDate(const QDate &date)
{
    // The date is first taken as UTC midnight and then moved back three hours: 2026-03-02 becomes
    // 2026-03-01 21:00 UTC.
    return LocalDateTime(date.year(), date.month(), date.day(), 0, 0, 0, 0, 0, true).addMicroseconds(-kReportingBusinessOffsetMicros);
}

QString padded(int value, int width)
{
    // Zero padding keeps the keys of one type at equal width for four-digit years, so their text
    // order is their date order.
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString dateText(const QDate &date)
{
    return padded(date.year(), 4) + QLatin1Char('-') + padded(date.month(), 2) + QLatin1Char('-') + padded(date.day(), 2);
}

// An invalid date has month 0: no key rather than a read outside the table.
QString monthKey(int month)
{
    if (month < 1 || month > 12)
        return {};
    return QString::fromLatin1(kReportingMonthKeys[month - 1]);
}

ReportingPeriod weekOf(const QDate &day)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Monday moves by 0 days and a Sunday
    // by -6.
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    // The week belongs to the year that holds its Thursday, as in ISO 8601. For 2027-01-01, a
    // Friday, the Thursday is 2026-12-31 and the key is "2026-W53".
    const QDate thursday = monday.addDays(3);
    const int weekYear = thursday.year();
    // Whole weeks between 1 January and the Thursday, plus one. Thursday 2026-03-05 lies 63 days
    // after 1 January: 63 / 7 + 1 = 10.
    const int week = int(QDate(weekYear, 1, 1).daysTo(thursday) / 7) + 1;
    const QDate sunday = monday.addDays(6);
    // The key uses the Thursday's year but the label the Monday's month and year, so the two can
    // differ: the week of 2024-12-30 has the key "2025-W01" and a label in December 2024.
    return ReportingPeriod(ReportingPeriodType::Week, padded(weekYear, 4) + QStringLiteral("-W") + padded(week, 2),
                           startOfBusinessDate(monday), startOfBusinessDate(monday.addDays(7)),
                           QStringLiteral("reporting_period_week_label"),
                           {{QStringLiteral("startDay"), QString::number(monday.day())},
                            {QStringLiteral("endDay"), QString::number(sunday.day())},
                            {QStringLiteral("month"), monthKey(monday.month())},
                            {QStringLiteral("year"), QString::number(monday.year())},
                            {QStringLiteral("week"), QString::number(week)}});
}

ReportingPeriod monthOf(const QDate &day)
{
    // Starting from day 1 makes addMonths(1) land on the first of the next month, whatever the
    // month's length, and December roll into the next year.
    const QDate first(day.year(), day.month(), 1);
    return ReportingPeriod(ReportingPeriodType::Month, padded(first.year(), 4) + QLatin1Char('-') + padded(first.month(), 2),
                           startOfBusinessDate(first), startOfBusinessDate(first.addMonths(1)),
                           QStringLiteral("reporting_period_month_label"),
                           {{QStringLiteral("month"), monthKey(first.month())},
                            {QStringLiteral("year"), QString::number(first.year())}});
}

ReportingPeriod yearOf(const QDate &day)
{
    const QString key = padded(day.year(), 4);
    return ReportingPeriod(ReportingPeriodType::Year, key, startOfBusinessDate(QDate(day.year(), 1, 1)),
                           startOfBusinessDate(QDate(day.year() + 1, 1, 1)), QStringLiteral("reporting_period_year_label"),
                           {{QStringLiteral("year"), key}});
}

ReportingPeriod periodOnBusinessDate(const QDate &day, ReportingPeriodType type)
{
    switch (type) {
    case ReportingPeriodType::Week:
        return weekOf(day);
    case ReportingPeriodType::Month:
        return monthOf(day);
    case ReportingPeriodType::Year:
        return yearOf(day);
    case ReportingPeriodType::Custom:
        break;
    }
    // Reached for Custom and for a value outside the enum. Going to day 1 before stepping back
    // avoids a day the earlier month lacks: 2026-03-10 gives 2026-01-01 to 2026-03-10.
    return resolveCustomRange(QDate(day.year(), day.month(), 1).addMonths(-2), day);
}

} // namespace

QDate businessDateOf(const LocalDateTime &instant)
{
    // toUtc comes first because date() reads the calendar fields of the value as it stands.
    // 2026-02-28 22:30 UTC becomes 01:30 on 2026-03-01, so it counts for March.
    return instant.toUtc().addMicroseconds(kReportingBusinessOffsetMicros).date();
}

ReportingPeriod resolve(const LocalDateTime &instant, ReportingPeriodType type)
{
    return periodOnBusinessDate(businessDateOf(instant), type);
}

ReportingPeriod resolveCustomRange(const QDate &startLocal, const QDate &endLocal)
{
    // Both picks make the same comparison, so reversed dates give the same period and key as
    // ordered ones; equal dates give a period of one day.
    const QDate first = endLocal < startLocal ? endLocal : startLocal;
    const QDate last = endLocal < startLocal ? startLocal : endLocal;
    return ReportingPeriod(ReportingPeriodType::Custom, dateText(first) + QLatin1Char('_') + dateText(last),
                           startOfBusinessDate(first), startOfBusinessDate(last.addDays(1)),
                           QStringLiteral("reporting_period_custom_label"),
                           {{QStringLiteral("startDay"), QString::number(first.day())},
                            {QStringLiteral("startMonth"), monthKey(first.month())},
                            {QStringLiteral("startYear"), QString::number(first.year())},
                            {QStringLiteral("endDay"), QString::number(last.day())},
                            {QStringLiteral("endMonth"), monthKey(last.month())},
                            {QStringLiteral("endYear"), QString::number(last.year())}});
}

ReportingPeriod next(const ReportingPeriod &period)
{
    if (period.type() == ReportingPeriodType::Custom)
        return period;
    // The end is exclusive, so it is already the first instant of the following period: March 2026
    // ends at 2026-03-31 21:00 UTC, whose business date is 1 April.
    return resolve(period.end(), period.type());
}

ReportingPeriod previous(const ReportingPeriod &period)
{
    if (period.type() == ReportingPeriodType::Custom)
        return period;
    // The day before the first day is the last day of the preceding period: from March 2026 that
    // is 28 February, which resolves to "2026-02".
    return periodOnBusinessDate(businessDateOf(period.start()).addDays(-1), period.type());
}

} // namespace quorvalin::ReportingPeriodResolver
