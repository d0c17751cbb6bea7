/*
 * Checks the headings of reporting periods: a primary line for every kind of period and a second
 * line with the week number for weeks. Most periods come from the resolver with fixed dates, while
 * a few are built by hand to leave out or distort label arguments. The label functions take no
 * language, so each test first sets the application's locale and only then reads the text.
 */
#include "features/reporting/utils/reporting_period_label.h"

#include "core/stores/app_settings_test_support.h"
#include "features/reporting/models/reporting_period_resolver.h"
#include "support/coroutines.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

class ReportingPeriodLabelTest : public test::ProcessWideSettingsTest {};

LocalDateTime labelUtc(int year, int month, int day)
{
    return LocalDateTime(year, month, day, 9, 0, 0, 0, 0, true);
}

TEST_F(ReportingPeriodLabelTest, PrimaryAndSecondaryLabelsInEveryLanguage)
{
    // 31 December 2025 is a Wednesday, so its week runs from 29 December to 4 January and counts
    // as week 1 of the next year. The label still carries the month and year of the first day,
    // hence "29–4 December 2025" beside "Week 1".
    const ReportingPeriod newYearWeek = ReportingPeriodResolver::resolve(labelUtc(2025, 12, 31), ReportingPeriodType::Week);
    const ReportingPeriod marchWeek = ReportingPeriodResolver::resolve(labelUtc(2026, 3, 4), ReportingPeriodType::Week);
    const ReportingPeriod march = ReportingPeriodResolver::resolve(labelUtc(2026, 3, 4), ReportingPeriodType::Month);
    const ReportingPeriod year = ReportingPeriodResolver::resolve(labelUtc(2026, 3, 4), ReportingPeriodType::Year);
    // The later date is passed first on purpose. The labels below expect 2 December 2025 before 10
    // March 2026, so the ends must be put in order.
    const ReportingPeriod custom = ReportingPeriodResolver::resolveCustomRange(QDate(2026, 3, 10), QDate(2025, 12, 2));
    struct Case {
        QLocale::Language language;
        const ReportingPeriod *period;
        const char *primary;
        // Unset means the period must have no second line at all, which is not the same as an
        // empty one.
        std::optional<const char *> secondary;
    };
    const Case cases[] = {
        {QLocale::English, &newYearWeek, "29–4 December 2025", "Week 1"},
        {QLocale::Turkish, &newYearWeek, "29–4 Aralık 2025", "1. Hafta"},
        {QLocale::German, &newYearWeek, "29.–4. Dezember 2025", "1. Woche"},
        {QLocale::English, &marchWeek, "2–8 March 2026", "Week 10"},
        {QLocale::German, &marchWeek, "2.–8. März 2026", "10. Woche"},
        {QLocale::English, &march, "March 2026", std::nullopt},
        {QLocale::Turkish, &march, "Mart 2026", std::nullopt},
        {QLocale::German, &march, "März 2026", std::nullopt},
        {QLocale::English, &year, "2026", std::nullopt},
        {QLocale::English, &custom, "2 December 2025 – 10 March 2026", std::nullopt},
        {QLocale::Turkish, &custom, "2 Aralık 2025 – 10 Mart 2026", std::nullopt},
        {QLocale::German, &custom, "2. Dezember 2025 – 10. März 2026", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.primary);
        // The locale is shared state, so it is set again for each row and must be in place before
        // either label is read.
        test::run(AppSettings::instance().setLocale(QLocale(c.language)));
        EXPECT_EQ(ReportingPeriodLabel::primary(*c.period), QString::fromUtf8(c.primary));
        const std::optional<QString> secondary = ReportingPeriodLabel::secondary(*c.period);
        EXPECT_EQ(secondary.has_value(), c.secondary.has_value());
        // The presence check above does not end the test when it fails, so both sides are tested
        // here before they are dereferenced.
        if (secondary && c.secondary) {
            EXPECT_EQ(*secondary, QString::fromUtf8(*c.secondary));
        }
    }
}

TEST_F(ReportingPeriodLabelTest, ArgumentsFillEveryPlaceholderAndMissingOnesStay)
{
    test::run(AppSettings::instance().setLocale(QLocale(QLocale::English)));
    // A period read back from elsewhere may lack arguments: their placeholders stay in the text.
    const ReportingPeriod partial(ReportingPeriodType::Week, QStringLiteral("2026-W10"), {}, {}, QStringLiteral("reporting_period_week_label"),
                                  {{QStringLiteral("startDay"), QStringLiteral("2")}, {QStringLiteral("month"), QStringLiteral("reporting_month_may")}});
    // Only startDay and month were supplied: "2" goes in as it is, the month key becomes "May",
    // and the two unfilled placeholders remain visible.
    EXPECT_EQ(ReportingPeriodLabel::primary(partial), QStringLiteral("2–{endDay} May {year}"));
    // Without a week number there is no second line.
    EXPECT_EQ(ReportingPeriodLabel::secondary(partial), std::nullopt);
    // Here the week argument exists but holds no text, and it must count as missing; otherwise a
    // second line without a number would appear.
    const ReportingPeriod blankWeek(ReportingPeriodType::Week, QStringLiteral("2026-W10"), {}, {}, QStringLiteral("reporting_period_week_label"),
                                    {{QStringLiteral("week"), QString()}});
    EXPECT_EQ(ReportingPeriodLabel::secondary(blankWeek), std::nullopt);
    // Only month arguments are translated; others are used as they are.
    const ReportingPeriod literal(ReportingPeriodType::Month, QStringLiteral("2026-03"), {}, {}, QStringLiteral("reporting_period_month_label"),
                                  {{QStringLiteral("month"), QStringLiteral("reporting_month_june")},
                                   {QStringLiteral("year"), QStringLiteral("reporting_month_june")}});
    // Both arguments carry the same month key, so only the argument's name can explain why the
    // first becomes "June" and the second stays untouched.
    EXPECT_EQ(ReportingPeriodLabel::primary(literal), QStringLiteral("June reporting_month_june"));
}

// Walks through the whole year so that a missing or swapped translation key shows up for its own
// month.
TEST_F(ReportingPeriodLabelTest, EveryMonthNameIsTranslated)
{
    const char *const english[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
    test::run(AppSettings::instance().setLocale(QLocale(QLocale::English)));
    for (int month = 1; month <= 12; ++month) {
        // Day 10 exists in every month and lies far from both ends, so the resolved month cannot
        // shift.
        const ReportingPeriod period = ReportingPeriodResolver::resolve(labelUtc(2026, month, 10), ReportingPeriodType::Month);
        // Months count from 1 and the array from 0, hence the subtraction.
        EXPECT_EQ(ReportingPeriodLabel::primary(period), QString::fromLatin1(english[month - 1]) + QStringLiteral(" 2026"));
    }
}

} // namespace
