/*
 * Checks how a chart's axis maximum is rounded and how periods are shortened for its labels. The
 * two axis tests feed plain numbers through tables and compare within a relative tolerance. The
 * label test resolves periods from fixed dates, then switches the application's language before
 * reading each label, so it depends on shared settings and runs on a settings fixture.
 */
#include "features/reporting/utils/reporting_chart_axis.h"
#include "features/reporting/utils/reporting_chart_formatter.h"

#include "core/stores/app_settings_test_support.h"
#include "features/reporting/models/reporting_period_resolver.h"
#include "support/coroutines.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

class ReportingChartFormatterTest : public test::ProcessWideSettingsTest {};

LocalDateTime chartUtc(int year, int month, int day)
{
    return LocalDateTime(year, month, day, 9, 0, 0, 0, 0, true);
}

} // namespace

TEST(ReportingChartAxisTest, NiceCeilingsOfTheOneTwoFiveSeries)
{
    // Zero and negative input give 1, and a value already on the series stays put. Anything else
    // goes up to the next step: 4200 gives 5000 and 0.012 gives 0.02.
    const std::pair<double, double> cases[] = {
        {0, 1},   {-4, 1},   {1, 1},    {1.01, 2},  {2, 2},   {2.5, 5},     {5, 5},       {5.1, 10},
        {7, 10},  {10, 10},  {11, 20},  {0.3, 0.5}, {0.07, 0.1}, {0.012, 0.02}, {4200, 5000}, {1e6, 1e6},
    };
    for (const auto &[x, ceiling] : cases) {
        SCOPED_TRACE(x);
        // The tolerance scales with the expected value, so 0.02 and 1e6 are held to the same
        // relative precision. Steps such as 0.1 have no exact binary form.
        EXPECT_NEAR(ReportingChartAxis::niceCeil(x), ceiling, ceiling * 1e-12);
    }
}

TEST(ReportingChartAxisTest, AxisMaximumInThreeNiceSteps)
{
    // Each maximum is three times the nice ceiling of a third of the largest value. For 7, a third
    // is about 2.33, which rounds up to 5 and gives 15; for 31 it is about 10.33, then 20, then
    // 60.
    const std::pair<double, double> cases[] = {
        {0, 3}, {-5, 3}, {1, 1.5}, {3, 3}, {3.5, 6}, {7, 15}, {30, 30}, {31, 60}, {15000, 15000}, {0.02, 0.03},
    };
    for (const auto &[largest, max] : cases) {
        SCOPED_TRACE(largest);
        EXPECT_NEAR(ReportingChartAxis::rangeFor(largest).max, max, max * 1e-12);
    }
}

TEST_F(ReportingChartFormatterTest, PeriodLabelsInEveryLanguage)
{
    const ReportingPeriod week = ReportingPeriodResolver::resolve(chartUtc(2025, 2, 12), ReportingPeriodType::Week);
    // The week rows below rest on this key, so the test stops here if 12 February 2025 does not
    // resolve to week 7.
    ASSERT_EQ(week.key(), "2025-W07");
    const ReportingPeriod march = ReportingPeriodResolver::resolve(chartUtc(2025, 3, 12), ReportingPeriodType::Month);
    const ReportingPeriod may = ReportingPeriodResolver::resolve(chartUtc(2025, 5, 12), ReportingPeriodType::Month);
    const ReportingPeriod year = ReportingPeriodResolver::resolve(chartUtc(2025, 5, 12), ReportingPeriodType::Year);
    const ReportingPeriod custom = ReportingPeriodResolver::resolveCustomRange(QDate(2026, 3, 2), QDate(2026, 3, 10));
    // Same key and bounds as March but without label arguments. Its expected label, "2025 03", is
    // built from the key's digits instead of a month name.
    const ReportingPeriod bareMonth(ReportingPeriodType::Month, QStringLiteral("2025-03"), march.start(), march.end(),
                                    march.labelKey(), {});
    struct Case {
        QLocale::Language language;
        const ReportingPeriod *period;
        const char *label;
    };
    const Case cases[] = {
        {QLocale::English, &week, "W07"},      {QLocale::Turkish, &week, "H07"},      {QLocale::German, &week, "KW07"},
        {QLocale::English, &march, "Mar"},     {QLocale::Turkish, &march, "Mar"},     {QLocale::German, &march, "Mär"},
        {QLocale::English, &may, "May"},       {QLocale::Turkish, &may, "May"},       {QLocale::German, &may, "Mai"},
        {QLocale::English, &bareMonth, "2025 03"}, {QLocale::English, &year, "2025"},
        {QLocale::German, &custom, "2026-03-02_2026-03-10"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // periodLabel takes no language argument, so the change must be complete before the label
        // is read.
        test::run(AppSettings::instance().setLocale(QLocale(c.language)));
        EXPECT_EQ(ReportingChartFormatter::periodLabel(*c.period), QString::fromUtf8(c.label));
    }
}
