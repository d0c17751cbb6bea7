/*
 * Tests how an instant or a pair of dates becomes a reporting period with a key, UTC bounds and
 * label values. Business days begin at 21:00 UTC of the day before, three hours ahead of UTC,
 * whatever zone the device uses. To prove that independence, most tests repeat their cases under
 * several local time zones, including ones whose clocks change. The tables fix exact bounds around
 * year ends and clock changes, and the stepping tests then check that neighbouring periods join
 * without gaps.
 */
#include "features/reporting/models/reporting_period_resolver.h"

#include "support/offer_record_samples.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace quorvalin;

namespace {

// The business calendar's own zone, and two zones whose clocks change in 2026 (Berlin on
// 29 March and 25 October, New York on 8 March and 1 November).
const char *const kReportingZones[] = {"Europe/Istanbul", "Europe/Berlin", "America/New_York"};

LocalDateTime reportingUtc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    // The final argument marks the value as UTC, so the expected times do not shift with the local
    // zone a test has set.
    return LocalDateTime(year, month, day, hour, minute, second, 0, 0, true);
}

struct ResolveCase {
    const char *name;
    LocalDateTime instant;
    ReportingPeriodType type;
    // Months use year and month, weeks the ISO week year and number, years four digits, and custom
    // ranges both dates joined by an underscore.
    const char *key;
    LocalDateTime start;
    // The end is exclusive: it is the first instant of the next period. January 2026 ends at 21:00
    // UTC on 31 January, which is midnight of 1 February in business time.
    LocalDateTime end;
    ReportingPeriod::LabelArgs args;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// the type. A failing case is then reported by its name instead of its raw bytes.
void PrintTo(const ResolveCase &c, std::ostream *out)
{
    *out << c.name;
}

ReportingPeriod::LabelArgs weekArgs(int startDay, int endDay, const char *month, int year, int week)
{
    // Month and year belong to the day the week starts on, not to the ISO week year. Week 2026-W01
    // runs from 29 December to 4 January, so its label has December and 2025 while its key has
    // 2026.
    return {{"startDay", QString::number(startDay)},
            {"endDay", QString::number(endDay)},
            {"month", QString::fromLatin1(month)},
            {"year", QString::number(year)},
            {"week", QString::number(week)}};
}

// The first row shows the rule: 22:30 UTC on 31 December 2025 is 01:30 on 1 January in business
// time, so the month is 2026-01 and starts at 21:00 UTC on 31 December. A week belongs to the year
// that holds its Thursday: 1 January 2026 is a Thursday, so the week starting on 29 December 2025
// is week 1, and 2026 reaches week 53. Default custom ranges start on the first day two months
// back, so 20 January 2027 gives 1 November 2026.
const ResolveCase kResolveCases[] = {
    {"new year's night is already January", reportingUtc(2025, 12, 31, 22, 30), ReportingPeriodType::Month, "2026-01",
     reportingUtc(2025, 12, 31, 21), reportingUtc(2026, 1, 31, 21), {{"month", "reporting_month_january"}, {"year", "2026"}}},
    {"new year's night is already the new year", reportingUtc(2025, 12, 31, 22, 30), ReportingPeriodType::Year, "2026",
     reportingUtc(2025, 12, 31, 21), reportingUtc(2026, 12, 31, 21), {{"year", "2026"}}},
    {"the last second of a business year", reportingUtc(2025, 12, 31, 20, 59, 59), ReportingPeriodType::Year, "2025",
     reportingUtc(2024, 12, 31, 21), reportingUtc(2025, 12, 31, 21), {{"year", "2025"}}},
    {"a year before 1000 is padded", reportingUtc(999, 6, 1, 12), ReportingPeriodType::Year, "0999",
     reportingUtc(998, 12, 31, 21), reportingUtc(999, 12, 31, 21), {{"year", "0999"}}},
    {"December rolls into January", reportingUtc(2026, 12, 15, 9), ReportingPeriodType::Month, "2026-12",
     reportingUtc(2026, 11, 30, 21), reportingUtc(2026, 12, 31, 21), {{"month", "reporting_month_december"}, {"year", "2026"}}},
    {"a month of a leap February", reportingUtc(2024, 2, 29, 9), ReportingPeriodType::Month, "2024-02",
     reportingUtc(2024, 1, 31, 21), reportingUtc(2024, 2, 29, 21), {{"month", "reporting_month_february"}, {"year", "2024"}}},
    {"week 1 starts in the old year", reportingUtc(2025, 12, 31, 10), ReportingPeriodType::Week, "2026-W01",
     reportingUtc(2025, 12, 28, 21), reportingUtc(2026, 1, 4, 21), weekArgs(29, 4, "reporting_month_december", 2025, 1)},
    {"2026 has 53 weeks", reportingUtc(2026, 12, 28, 12), ReportingPeriodType::Week, "2026-W53",
     reportingUtc(2026, 12, 27, 21), reportingUtc(2027, 1, 3, 21), weekArgs(28, 3, "reporting_month_december", 2026, 53)},
    {"3 January 2022 opens week 1", reportingUtc(2022, 1, 3, 12), ReportingPeriodType::Week, "2022-W01",
     reportingUtc(2022, 1, 2, 21), reportingUtc(2022, 1, 9, 21), weekArgs(3, 9, "reporting_month_january", 2022, 1)},
    {"1 January 2022 is in the last week of 2021", reportingUtc(2022, 1, 1, 12), ReportingPeriodType::Week, "2021-W52",
     reportingUtc(2021, 12, 26, 21), reportingUtc(2022, 1, 2, 21), weekArgs(27, 2, "reporting_month_december", 2021, 52)},
    {"Sunday evening UTC is Monday in business time", reportingUtc(2026, 3, 1, 21), ReportingPeriodType::Week, "2026-W10",
     reportingUtc(2026, 3, 1, 21), reportingUtc(2026, 3, 8, 21), weekArgs(2, 8, "reporting_month_march", 2026, 10)},
    {"a second earlier is still Sunday", reportingUtc(2026, 3, 1, 20, 59, 59), ReportingPeriodType::Week, "2026-W09",
     reportingUtc(2026, 2, 22, 21), reportingUtc(2026, 3, 1, 21), weekArgs(23, 1, "reporting_month_february", 2026, 9)},
    {"New York's spring change week", reportingUtc(2026, 3, 8, 7), ReportingPeriodType::Week, "2026-W10",
     reportingUtc(2026, 3, 1, 21), reportingUtc(2026, 3, 8, 21), weekArgs(2, 8, "reporting_month_march", 2026, 10)},
    {"Berlin's spring change week", reportingUtc(2026, 3, 29, 1, 30), ReportingPeriodType::Week, "2026-W13",
     reportingUtc(2026, 3, 22, 21), reportingUtc(2026, 3, 29, 21), weekArgs(23, 29, "reporting_month_march", 2026, 13)},
    {"a summer week", reportingUtc(2026, 7, 15, 12), ReportingPeriodType::Week, "2026-W29",
     reportingUtc(2026, 7, 12, 21), reportingUtc(2026, 7, 19, 21), weekArgs(13, 19, "reporting_month_july", 2026, 29)},
    {"Berlin's autumn change week", reportingUtc(2026, 10, 25, 1, 30), ReportingPeriodType::Week, "2026-W43",
     reportingUtc(2026, 10, 18, 21), reportingUtc(2026, 10, 25, 21), weekArgs(19, 25, "reporting_month_october", 2026, 43)},
    {"New York's autumn change week", reportingUtc(2026, 11, 1, 6, 30), ReportingPeriodType::Week, "2026-W44",
     reportingUtc(2026, 10, 25, 21), reportingUtc(2026, 11, 1, 21), weekArgs(26, 1, "reporting_month_october", 2026, 44)},
    {"a month that holds a clock change", reportingUtc(2026, 3, 29, 12), ReportingPeriodType::Month, "2026-03",
     reportingUtc(2026, 2, 28, 21), reportingUtc(2026, 3, 31, 21), {{"month", "reporting_month_march"}, {"year", "2026"}}},
    {"the default custom range reaches two months back", reportingUtc(2026, 12, 15, 9), ReportingPeriodType::Custom,
     "2026-10-01_2026-12-15", reportingUtc(2026, 9, 30, 21), reportingUtc(2026, 12, 15, 21),
     {{"startDay", "1"}, {"startMonth", "reporting_month_october"}, {"startYear", "2026"},
      {"endDay", "15"}, {"endMonth", "reporting_month_december"}, {"endYear", "2026"}}},
    {"the default custom range from January wraps into the year before", reportingUtc(2027, 1, 20, 9),
     ReportingPeriodType::Custom, "2026-11-01_2027-01-20", reportingUtc(2026, 10, 31, 21), reportingUtc(2027, 1, 20, 21),
     {{"startDay", "1"}, {"startMonth", "reporting_month_november"}, {"startYear", "2026"},
      {"endDay", "20"}, {"endMonth", "reporting_month_january"}, {"endYear", "2027"}}},
    {"the default custom range from February starts in December", reportingUtc(2027, 2, 10, 9),
     ReportingPeriodType::Custom, "2026-12-01_2027-02-10", reportingUtc(2026, 11, 30, 21), reportingUtc(2027, 2, 10, 21),
     {{"startDay", "1"}, {"startMonth", "reporting_month_december"}, {"startYear", "2026"},
      {"endDay", "10"}, {"endMonth", "reporting_month_february"}, {"endYear", "2027"}}},
    {"the default custom range ends on the business day, not the UTC day", reportingUtc(2027, 2, 28, 21, 30),
     ReportingPeriodType::Custom, "2027-01-01_2027-03-01", reportingUtc(2026, 12, 31, 21), reportingUtc(2027, 3, 1, 21),
     {{"startDay", "1"}, {"startMonth", "reporting_month_january"}, {"startYear", "2027"},
      {"endDay", "1"}, {"endMonth", "reporting_month_march"}, {"endYear", "2027"}}},
};

class ReportingPeriodResolveTest : public testing::TestWithParam<ResolveCase> {};

TEST_P(ReportingPeriodResolveTest, ThePeriodHoldsTheInstantsBusinessDayInEveryZone)
{
    const ResolveCase &c = GetParam();
    for (const char *zoneName : kReportingZones) {
        SCOPED_TRACE(zoneName);
        // Must be set before the instants below are made, because converting to local time uses
        // the zone in force at that moment.
        const test::ScopedLocalTimeZone zone(zoneName);
        // The same instant as a UTC value and as this device's local value.
        for (const LocalDateTime &instant : {c.instant, c.instant.toLocal()}) {
            const ReportingPeriod period = ReportingPeriodResolver::resolve(instant, c.type);
            EXPECT_EQ(period.type(), c.type);
            EXPECT_EQ(period.key(), QString::fromLatin1(c.key));
            EXPECT_EQ(period.start(), c.start);
            EXPECT_EQ(period.end(), c.end);
            EXPECT_EQ(period.labelArgs(), c.args);
            // The bounds stay UTC even when the instant was passed as a local value.
            EXPECT_TRUE(period.start().isUtc());
            EXPECT_TRUE(period.end().isUtc());
        }
    }
}

// One test per table row. A new row needs no other change, since each row is checked in every zone
// inside the test.
INSTANTIATE_TEST_SUITE_P(Cases, ReportingPeriodResolveTest, testing::ValuesIn(kResolveCases));

TEST(ReportingPeriodResolverTest, LabelKeysFollowTheType)
{
    // One instant serves all four checks, so only the type can make the label keys differ.
    const LocalDateTime instant = reportingUtc(2026, 3, 12, 9);
    EXPECT_EQ(ReportingPeriodResolver::resolve(instant, ReportingPeriodType::Week).labelKey(), QStringLiteral("reporting_period_week_label"));
    EXPECT_EQ(ReportingPeriodResolver::resolve(instant, ReportingPeriodType::Month).labelKey(), QStringLiteral("reporting_period_month_label"));
    EXPECT_EQ(ReportingPeriodResolver::resolve(instant, ReportingPeriodType::Year).labelKey(), QStringLiteral("reporting_period_year_label"));
    EXPECT_EQ(ReportingPeriodResolver::resolve(instant, ReportingPeriodType::Custom).labelKey(), QStringLiteral("reporting_period_custom_label"));
}

TEST(ReportingPeriodResolverTest, CustomRangesTakeOnlyTheDatesAndPutThemInOrder)
{
    for (const char *zoneName : kReportingZones) {
        SCOPED_TRACE(zoneName);
        const test::ScopedLocalTimeZone zone(zoneName);
        struct Case {
            QDate start;
            QDate end;
            const char *key;
            LocalDateTime periodStart;
            LocalDateTime periodEnd;
        };
        // The first two rows hold the same dates in opposite order and must give the same period.
        // The end date is included: 29 March alone runs from 21:00 UTC on 28 March to 21:00 UTC on
        // 29 March, a full 24 hours although Berlin's clocks change that day.
        const Case cases[] = {
            {QDate(2026, 3, 10), QDate(2026, 3, 2), "2026-03-02_2026-03-10", reportingUtc(2026, 3, 1, 21), reportingUtc(2026, 3, 10, 21)},
            {QDate(2026, 3, 2), QDate(2026, 3, 10), "2026-03-02_2026-03-10", reportingUtc(2026, 3, 1, 21), reportingUtc(2026, 3, 10, 21)},
            {QDate(2026, 3, 29), QDate(2026, 3, 29), "2026-03-29_2026-03-29", reportingUtc(2026, 3, 28, 21), reportingUtc(2026, 3, 29, 21)},
            {QDate(2025, 12, 31), QDate(2026, 1, 1), "2025-12-31_2026-01-01", reportingUtc(2025, 12, 30, 21), reportingUtc(2026, 1, 1, 21)},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.key);
            // The dates carry no time and no zone, so the result has to be the same in each round.
            const ReportingPeriod period = ReportingPeriodResolver::resolveCustomRange(c.start, c.end);
            EXPECT_EQ(period.type(), ReportingPeriodType::Custom);
            EXPECT_EQ(period.key(), QString::fromLatin1(c.key));
            EXPECT_EQ(period.start(), c.periodStart);
            EXPECT_EQ(period.end(), c.periodEnd);
        }
    }
    // The label values have to follow the sorted dates too: 2 February becomes the start although
    // it was passed second.
    const ReportingPeriod swapped = ReportingPeriodResolver::resolveCustomRange(QDate(2026, 3, 10), QDate(2026, 2, 2));
    const ReportingPeriod::LabelArgs args = {{"startDay", "2"}, {"startMonth", "reporting_month_february"}, {"startYear", "2026"},
                                             {"endDay", "10"}, {"endMonth", "reporting_month_march"}, {"endYear", "2026"}};
    EXPECT_EQ(swapped.labelArgs(), args);
}

TEST(ReportingPeriodResolverTest, NextAndPreviousStepOnePeriodAcrossYearEnds)
{
    struct Case {
        const char *name;
        LocalDateTime instant;
        ReportingPeriodType type;
        const char *previous;
        const char *next;
    };
    // The steps cannot simply add or subtract one from the number in the key: 2025 has 52 weeks,
    // so the week before 2026-W01 is 2025-W52, while 2026 has 53, so 2027-W01 follows 2026-W53.
    const Case cases[] = {
        {"December", reportingUtc(2026, 12, 15, 9), ReportingPeriodType::Month, "2026-11", "2027-01"},
        {"January", reportingUtc(2027, 1, 15, 9), ReportingPeriodType::Month, "2026-12", "2027-02"},
        {"week 1 of 2026", reportingUtc(2026, 1, 1, 9), ReportingPeriodType::Week, "2025-W52", "2026-W02"},
        {"week 53 of 2026", reportingUtc(2026, 12, 30, 9), ReportingPeriodType::Week, "2026-W52", "2027-W01"},
        {"a year", reportingUtc(2026, 6, 1, 9), ReportingPeriodType::Year, "2025", "2027"},
    };
    for (const char *zoneName : kReportingZones) {
        SCOPED_TRACE(zoneName);
        const test::ScopedLocalTimeZone zone(zoneName);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            const ReportingPeriod period = ReportingPeriodResolver::resolve(c.instant, c.type);
            const ReportingPeriod before = ReportingPeriodResolver::previous(period);
            const ReportingPeriod after = ReportingPeriodResolver::next(period);
            EXPECT_EQ(before.key(), QString::fromLatin1(c.previous));
            EXPECT_EQ(after.key(), QString::fromLatin1(c.next));
            EXPECT_EQ(before.type(), c.type);
            EXPECT_EQ(after.type(), c.type);
            // Neighbours touch: no gap and no overlap.
            EXPECT_EQ(before.end(), period.start());
            EXPECT_EQ(after.start(), period.end());
            // A step forward and one back must return an equal period, not just one with the same
            // key.
            EXPECT_EQ(ReportingPeriodResolver::next(before), period);
            EXPECT_EQ(ReportingPeriodResolver::previous(after), period);
        }
    }
}

TEST(ReportingPeriodResolverTest, StepsThroughAWholeYearOfWeeksAndMonthsWithoutGaps)
{
    for (const char *zoneName : kReportingZones) {
        SCOPED_TRACE(zoneName);
        const test::ScopedLocalTimeZone zone(zoneName);
        // 1 January 2026 lies in week 1, so the loop can count up from there.
        ReportingPeriod week = ReportingPeriodResolver::resolve(reportingUtc(2026, 1, 1, 12), ReportingPeriodType::Week);
        for (int number = 1; number <= 53; ++number) {
            // The number is padded to two digits, so the first key is 2026-W01.
            EXPECT_EQ(week.key(), QStringLiteral("2026-W%1").arg(number, 2, 10, QLatin1Char('0')));
            // Seven whole days, also in the weeks whose local clocks change.
            EXPECT_EQ(week.end().microsecondsSinceEpoch() - week.start().microsecondsSinceEpoch(), 7LL * 24 * 3600 * 1000000);
            // 21:00 UTC is midnight in business time, so a start shifted by a local clock change
            // would show another hour here.
            EXPECT_EQ(week.start().hour(), 21);
            week = ReportingPeriodResolver::next(week);
        }
        // After 53 steps the walk has to leave 2026; a year cut to 52 weeks would have failed in
        // the last round already.
        EXPECT_EQ(week.key(), QStringLiteral("2027-W01"));
        ReportingPeriod month = ReportingPeriodResolver::resolve(reportingUtc(2026, 12, 1, 12), ReportingPeriodType::Month);
        for (int number = 12; number >= 1; --number) {
            EXPECT_EQ(month.key(), QStringLiteral("2026-%1").arg(number, 2, 10, QLatin1Char('0')));
            // A month starts at 21:00 UTC on the last day of the month before, so the expected day
            // is the one before the first: 28 for March 2026 and 31 for January.
            EXPECT_EQ(month.start().day(), QDate(2026, number, 1).addDays(-1).day());
            month = ReportingPeriodResolver::previous(month);
        }
        // Twelve steps back from December 2026 end in December of the year before.
        EXPECT_EQ(month.key(), QStringLiteral("2025-12"));
    }
}

TEST(ReportingPeriodResolverTest, CustomPeriodsDoNotStep)
{
    // Both kinds of custom period are covered, a chosen range and the default one. Stepping
    // returns an equal period in either direction instead of moving by the length of the range.
    const ReportingPeriod custom = ReportingPeriodResolver::resolveCustomRange(QDate(2026, 3, 2), QDate(2026, 3, 10));
    EXPECT_EQ(ReportingPeriodResolver::next(custom), custom);
    EXPECT_EQ(ReportingPeriodResolver::previous(custom), custom);
    const ReportingPeriod defaultRange = ReportingPeriodResolver::resolve(reportingUtc(2026, 12, 15, 9), ReportingPeriodType::Custom);
    EXPECT_EQ(ReportingPeriodResolver::next(defaultRange), defaultRange);
    EXPECT_EQ(ReportingPeriodResolver::previous(defaultRange), defaultRange);
}

} // namespace
