/*
 * Checks how a reporting period becomes the day keys shown in the plan and the wider key range
 * used for loading. Periods are resolved under three local time zones in turn, and the expected
 * keys are the same in each.
 */
#include "features/assembly_plan/services/assembly_plan_service.h"

#include "features/reporting/models/reporting_period_resolver.h"
#include "support/offer_record_samples.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

const char *const kPlanServiceZones[] = {"Europe/Istanbul", "Europe/Berlin", "America/New_York"};

// Nine o'clock UTC falls on the same calendar day in all three zones: 12:00 in Istanbul, 10:00 or
// 11:00 in Berlin, 04:00 or 05:00 in New York.
LocalDateTime planServiceUtc(int year, int month, int day)
{
    return LocalDateTime(year, month, day, 9, 0, 0, 0, 0, true);
}

TEST(AssemblyPlanServiceTest, APeriodShowsEveryBusinessDayAndLoadsThirteenDaysEarlier)
{
    struct Case {
        const char *name;
        ReportingPeriod period;
        qsizetype days;
        const char *first;
        const char *last;
        const char *rangeStart;
    };
    for (const char *zoneName : kPlanServiceZones) {
        SCOPED_TRACE(zoneName);
        // Has to be set before the table below, because the periods are resolved while the array
        // is being built.
        const test::ScopedLocalTimeZone zone(zoneName);
        // Each rangeStart is `first` minus 13 days: 2025-03-01 gives 2025-02-16. Fourteen
        // consecutive days from that start end exactly on 2025-03-01. The custom range spans the
        // autumn clock changes of both Berlin (25 October 2026) and New York (1 November 2026).
        const Case cases[] = {
            {"March 2025", ReportingPeriodResolver::resolve(planServiceUtc(2025, 3, 12), ReportingPeriodType::Month), 31, "2025-03-01",
             "2025-03-31", "2025-02-16"},
            {"a week across Berlin's clock change", ReportingPeriodResolver::resolve(planServiceUtc(2026, 3, 25), ReportingPeriodType::Week), 7,
             "2026-03-23", "2026-03-29", "2026-03-10"},
            {"a week across the year end", ReportingPeriodResolver::resolve(planServiceUtc(2026, 12, 30), ReportingPeriodType::Week), 7,
             "2026-12-28", "2027-01-03", "2026-12-15"},
            {"February of a leap year", ReportingPeriodResolver::resolve(planServiceUtc(2024, 2, 10), ReportingPeriodType::Month), 29,
             "2024-02-01", "2024-02-29", "2024-01-19"},
            {"a year", ReportingPeriodResolver::resolve(planServiceUtc(2026, 6, 1), ReportingPeriodType::Year), 365, "2026-01-01", "2026-12-31",
             "2025-12-19"},
            {"a custom range", ReportingPeriodResolver::resolveCustomRange(QDate(2026, 10, 20), QDate(2026, 11, 2)), 14, "2026-10-20",
             "2026-11-02", "2026-10-07"},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            const QStringList keys = AssemblyPlanService::weekDateKeys(c.period);
            // Fatal, since first() and last() need a non-empty list.
            ASSERT_EQ(keys.size(), c.days);
            EXPECT_EQ(keys.first(), QString::fromLatin1(c.first));
            EXPECT_EQ(keys.last(), QString::fromLatin1(c.last));
            // Year-month-day keys sort as text in date order, so a strict comparison also catches
            // a day repeated at a clock change.
            for (qsizetype i = 1; i < keys.size(); ++i)
                EXPECT_LT(keys.at(i - 1), keys.at(i));
            const auto [start, end] = AssemblyPlanService::weekRange(c.period);
            EXPECT_EQ(start, QString::fromLatin1(c.rangeStart));
            EXPECT_EQ(end, QString::fromLatin1(c.last));
        }
    }
}

} // namespace
