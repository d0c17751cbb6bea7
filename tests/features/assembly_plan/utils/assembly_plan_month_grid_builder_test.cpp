/*
 * Checks the cells of a month calendar and the search for the row that holds today. A month is
 * first resolved to a reporting period, buildCells turns that into whole weeks from Monday to
 * Sunday, and currentWeekRowIndex looks up a date key in the result. The parameterised test
 * repeats each month under several device time zones, because the date keys must not depend on
 * where the device is. The row test uses fixed keys and needs no zone.
 */
#include "features/assembly_plan/utils/assembly_plan_month_grid_builder.h"

#include "features/assembly_plan/utils/assembly_plan_date_codec.h"
#include "features/reporting/models/reporting_period_resolver.h"
#include "support/offer_record_samples.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace quorvalin;

namespace {

const char *const kMonthGridZones[] = {"Europe/Istanbul", "Europe/Berlin", "America/New_York"};

// The 10th at 09:00 UTC is far enough from both ends of the month that no time zone can move it
// into a neighbouring month.
ReportingPeriod monthGridPeriod(int year, int month)
{
    return ReportingPeriodResolver::resolve(LocalDateTime(year, month, 10, 9, 0, 0, 0, 0, true), ReportingPeriodType::Month);
}

// leading and trailing count the cells outside the month, so cells is leading + days of the month
// + trailing. March 2026 gives 6 + 31 + 5 = 42, which is six rows.
struct MonthGridCase {
    const char *name;
    int year;
    int month;
    std::size_t cells;
    const char *first;
    const char *last;
    int leading;
    int trailing;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MonthGridCase. Without it, a failing case would be printed as raw bytes.
void PrintTo(const MonthGridCase &c, std::ostream *out)
{
    *out << c.name;
}

const MonthGridCase kMonthGridCases[] = {
    {"February 2027 starts on a Monday", 2027, 2, 28, "2027-02-01", "2027-02-28", 0, 0},
    {"March 2026 starts on a Sunday", 2026, 3, 42, "2026-02-23", "2026-04-05", 6, 5},
    {"April 2026", 2026, 4, 35, "2026-03-30", "2026-05-03", 2, 3},
    {"May 2026", 2026, 5, 35, "2026-04-27", "2026-05-31", 4, 0},
    {"October 2026 holds Berlin's clock change", 2026, 10, 35, "2026-09-28", "2026-11-01", 3, 1},
    {"a leap February", 2024, 2, 35, "2024-01-29", "2024-03-03", 3, 3},
};

class AssemblyPlanMonthGridTest : public testing::TestWithParam<MonthGridCase> {};

TEST_P(AssemblyPlanMonthGridTest, CellsRunFromTheFirstMondayToTheLastSundayInEveryZone)
{
    const MonthGridCase &c = GetParam();
    for (const char *zoneName : kMonthGridZones) {
        SCOPED_TRACE(zoneName);
        const test::ScopedLocalTimeZone zone(zoneName);
        const std::vector<AssemblyPlanMonthGridCell> cells = AssemblyPlanMonthGridBuilder::buildCells(monthGridPeriod(c.year, c.month));
        // ASSERT, because front() and back() below are undefined on an empty vector.
        ASSERT_EQ(cells.size(), c.cells);
        EXPECT_EQ(cells.front().dateKey, QString::fromLatin1(c.first));
        EXPECT_EQ(cells.back().dateKey, QString::fromLatin1(c.last));
        int leading = 0;
        int trailing = 0;
        // Splits the cells outside the month into two groups: before the first day of the month
        // they are leading, after it trailing.
        bool seenMonth = false;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const QDate date = AssemblyPlanDateCodec::calendarDateFromDateKey(cells[i].dateKey).date();
            // Consecutive days, each weekday in its column.
            EXPECT_EQ(date.dayOfWeek(), int(i % 7) + 1) << cells[i].dateKey.toStdString();
            if (i > 0) {
                EXPECT_EQ(AssemblyPlanDateCodec::addDaysToDateKey(cells[i - 1].dateKey, 1), cells[i].dateKey);
            }
            EXPECT_EQ(cells[i].inMonth, date.year() == c.year && date.month() == c.month) << cells[i].dateKey.toStdString();
            if (cells[i].inMonth)
                seenMonth = true;
            else if (seenMonth)
                ++trailing;
            else
                ++leading;
        }
        EXPECT_EQ(leading, c.leading);
        EXPECT_EQ(trailing, c.trailing);
    }
}

INSTANTIATE_TEST_SUITE_P(Months, AssemblyPlanMonthGridTest, testing::ValuesIn(kMonthGridCases));

TEST(AssemblyPlanMonthGridRowTest, TheCurrentWeekIsTheRowThatHoldsToday)
{
    // Tuesday 31 March 2026: April's grid starts on Monday 30 March, so its first row is this week
    // although today's cell there is a leading day; May's grid does not reach back to it.
    const QString today = QStringLiteral("2026-03-31");
    EXPECT_EQ(AssemblyPlanMonthGridBuilder::currentWeekRowIndex(AssemblyPlanMonthGridBuilder::buildCells(monthGridPeriod(2026, 4)), today), 0);
    EXPECT_EQ(AssemblyPlanMonthGridBuilder::currentWeekRowIndex(AssemblyPlanMonthGridBuilder::buildCells(monthGridPeriod(2026, 5)), today),
              std::nullopt);
    const std::vector<AssemblyPlanMonthGridCell> march = AssemblyPlanMonthGridBuilder::buildCells(monthGridPeriod(2026, 3));
    // March's grid starts on 23 February, so 31 March has index 36, and 36 / 7 is row 5. The next
    // checks take the edges of rows: 1 March is index 6 and still in row 0, 2 March is index 7 and
    // opens row 1, and 6 April lies one day past the last cell.
    EXPECT_EQ(AssemblyPlanMonthGridBuilder::currentWeekRowIndex(march, today), 5);
    EXPECT_EQ(AssemblyPlanMonthGridBuilder::currentWeekRowIndex(march, QStringLiteral("2026-02-23")), 0);
    EXPECT_EQ(AssemblyPlanMonthGridBuilder::currentWeekRowIndex(march, QStringLiteral("2026-03-01")), 0);
    EXPECT_EQ(AssemblyPlanMonthGridBuilder::currentWeekRowIndex(march, QStringLiteral("2026-03-02")), 1);
    EXPECT_EQ(AssemblyPlanMonthGridBuilder::currentWeekRowIndex(march, QStringLiteral("2026-04-05")), 5);
    EXPECT_EQ(AssemblyPlanMonthGridBuilder::currentWeekRowIndex(march, QStringLiteral("2026-04-06")), std::nullopt);
    EXPECT_EQ(AssemblyPlanMonthGridBuilder::currentWeekRowIndex({}, today), std::nullopt);
}

} // namespace
