#include "features/reporting/utils/reporting_rollup_month_keys.h"

#include "features/reporting/models/reporting_period_resolver.h"
#include "support/offer_record_samples.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quorvalin {
namespace {

LocalDateTime monthKeysUtc(int year, int month, int day, int hour = 0)
{
    return LocalDateTime(year, month, day, hour, 0, 0, 0, 0, true);
}

struct MonthKeysCase {
    const char *name;
    ReportingPeriod period;
    QStringList keys;
};

void PrintTo(const MonthKeysCase &c, std::ostream *out)
{
    *out << c.name;
}

ReportingPeriod customRange(QDate first, QDate last)
{
    return ReportingPeriodResolver::resolveCustomRange(first, last);
}

ReportingPeriod customBetween(const LocalDateTime &start, const LocalDateTime &end)
{
    return ReportingPeriod(ReportingPeriodType::Custom, QStringLiteral("any"), start, end, QString(), {});
}

QStringList yearMonths(const QString &year)
{
    QStringList keys;
    for (int month = 1; month <= 12; ++month)
        keys.append(year + QStringLiteral("-%1").arg(month, 2, 10, QLatin1Char('0')));
    return keys;
}

std::vector<MonthKeysCase> monthKeysCases()
{
    const LocalDateTime midMarch = monthKeysUtc(2026, 3, 15, 9);
    return {
        {"a week reads no month", ReportingPeriodResolver::resolve(midMarch, ReportingPeriodType::Week), {}},
        {"a month reads its own", ReportingPeriodResolver::resolve(midMarch, ReportingPeriodType::Month), {"2026-03"}},
        {"a year reads its twelve", ReportingPeriodResolver::resolve(midMarch, ReportingPeriodType::Year), yearMonths("2026")},
        {"a year before 1000 keeps four digits", ReportingPeriodResolver::resolve(monthKeysUtc(999, 6, 1), ReportingPeriodType::Year),
         yearMonths("0999")},
        {"a year key that is no number", ReportingPeriod(ReportingPeriodType::Year, QStringLiteral("20x6"), midMarch, midMarch, QString(), {}),
         {}},
        {"1 to 31 January", customRange(QDate(2026, 1, 1), QDate(2026, 1, 31)), {"2026-01"}},
        {"31 January to 1 February", customRange(QDate(2026, 1, 31), QDate(2026, 2, 1)), {"2026-01", "2026-02"}},
        {"15 March to 2 May", customRange(QDate(2026, 3, 15), QDate(2026, 5, 2)), {"2026-03", "2026-04", "2026-05"}},
        {"a whole year", customRange(QDate(2026, 1, 1), QDate(2026, 12, 31)), yearMonths("2026")},
        {"across the year end", customRange(QDate(2025, 12, 20), QDate(2026, 1, 3)), {"2025-12", "2026-01"}},
        {"one day", customRange(QDate(2026, 2, 28), QDate(2026, 2, 28)), {"2026-02"}},
        // 21:00 UTC on the last day of February is already 1 March in business time.
        {"a start late in the UTC day", customBetween(monthKeysUtc(2026, 2, 28, 21), monthKeysUtc(2026, 3, 2, 21)), {"2026-03"}},
        {"an end exactly at a month's start", customBetween(monthKeysUtc(2026, 1, 10), monthKeysUtc(2026, 1, 31, 21)), {"2026-01"}},
        {"an end a moment into the next month", customBetween(monthKeysUtc(2026, 1, 10), monthKeysUtc(2026, 1, 31, 22)),
         {"2026-01", "2026-02"}},
        {"start equal to end", customBetween(monthKeysUtc(2026, 1, 10), monthKeysUtc(2026, 1, 10)), {}},
        {"start after end", customBetween(monthKeysUtc(2026, 3, 10), monthKeysUtc(2026, 1, 10)), {}},
    };
}

class ReportingRollupMonthKeysTest : public testing::TestWithParam<MonthKeysCase> {};

TEST_P(ReportingRollupMonthKeysTest, WholeMonthsInKeyOrder)
{
    const MonthKeysCase &c = GetParam();
    // The machine's zone plays no part.
    for (const char *zoneName : {"Europe/Istanbul", "America/New_York"}) {
        SCOPED_TRACE(zoneName);
        const test::ScopedLocalTimeZone zone(zoneName);
        EXPECT_EQ(ReportingRollupMonthKeys::overlapping(c.period), c.keys);
    }
}

INSTANTIATE_TEST_SUITE_P(Periods, ReportingRollupMonthKeysTest, testing::ValuesIn(monthKeysCases()));

TEST(ReportingRollupMonthKeysRangeTest, TheWidestPickerRangeReadsEveryMonthOnce)
{
    const QStringList keys = ReportingRollupMonthKeys::overlapping(customRange(QDate(2020, 1, 1), QDate(2099, 12, 31)));
    ASSERT_EQ(keys.size(), 80 * 12);
    EXPECT_EQ(keys.front(), QStringLiteral("2020-01"));
    EXPECT_EQ(keys.back(), QStringLiteral("2099-12"));
    EXPECT_EQ(keys.mid(12, 12), yearMonths("2021"));
}

} // namespace
} // namespace quorvalin
