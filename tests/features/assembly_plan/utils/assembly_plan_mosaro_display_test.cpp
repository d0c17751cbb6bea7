/*
 * Checks the texts and counts shown with the assembly plan: day titles, count labels, closed day
 * banners and scheduled totals. The text functions take no language argument but follow the
 * process-wide locale, so each case sets the language before it asks for a text. Banners are built
 * from hand-made day groups, while the totals run on groups that AssemblyPlanGrouping builds from
 * orders and reservations. Date keys are calendar days, so titles must be the same in each time
 * zone tried.
 */
#include "features/assembly_plan/utils/assembly_plan_mosaro_display.h"

#include "core/stores/app_settings_test_support.h"
#include "features/assembly_plan/utils/assembly_plan_grouping.h"
#include "features/reporting/models/reporting_period_resolver.h"
#include "support/assembly_plan_rule_samples.h"
#include "support/coroutines.h"
#include "support/offer_record_samples.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// The locale belongs to the AppSettings singleton and outlasts a single case. A test that depends
// on wording must therefore call useLanguage itself and not rely on what an earlier case left
// behind.
class AssemblyPlanMosaroDisplayTest : public test::ProcessWideSettingsTest {
protected:
    void useLanguage(QLocale::Language language) { test::run(AppSettings::instance().setLocale(QLocale(language))); }
};

AssemblyPlanDayGroup mosaroDisplayDay(std::vector<AssemblyPlanItem> items)
{
    AssemblyPlanDayGroup group;
    group.dateKey = QStringLiteral("2026-03-12");
    group.items = std::move(items);
    return group;
}

// The note is assigned even when it is nullopt, so a case without a note does not depend on what
// the sample block carries.
AssemblyPlanItem mosaroDisplayBlock(const char *id, std::optional<QString> note)
{
    return AssemblyPlanReservationItem{
        test::planRuleWith(test::planRuleDayBlock(QString::fromLatin1(id), "2026-03-12"), [&](AssemblyReservation::Fields &f) { f.note = note; })};
}

TEST_F(AssemblyPlanMosaroDisplayTest, DayTitlesInEveryLanguage)
{
    struct Case {
        QLocale::Language language;
        const char *key;
        const char *title;
    };
    // The day number has no leading zero and the year is left out, so 2026-03-01 and 2027-01-04
    // give plain "1" and "4".
    const Case cases[] = {
        {QLocale::English, "2026-03-12", "12 March Thu"},
        {QLocale::Turkish, "2026-03-12", "12 Mart Per"},
        {QLocale::German, "2026-03-12", "12 März Do"},
        {QLocale::English, "2026-03-01", "1 March Sun"},
        {QLocale::Turkish, "2026-12-31", "31 Aralık Per"},
        {QLocale::German, "2027-01-04", "4 Januar Mo"},
    };
    // One zone lies east of UTC and one west. A key that was read as midnight UTC and then shown
    // in local time would slip to the day before in New York.
    for (const char *zoneName : {"Europe/Istanbul", "America/New_York"}) {
        const test::ScopedLocalTimeZone zone(zoneName);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.title);
            useLanguage(c.language);
            EXPECT_EQ(AssemblyPlanMosaroDisplay::selectedDaySectionTitle(QString::fromLatin1(c.key)), QString::fromUtf8(c.title));
        }
    }
}

TEST_F(AssemblyPlanMosaroDisplayTest, CountLabelsOnlyFromOne)
{
    struct Case {
        QLocale::Language language;
        int count;
        std::optional<const char *> label;
    };
    // Zero and negative counts give no label at all, not an empty string. The noun does not change
    // with the number, so one is "1 assemblies".
    const Case cases[] = {
        {QLocale::English, 0, std::nullopt},  {QLocale::English, -3, std::nullopt},     {QLocale::English, 1, "1 assemblies"},
        {QLocale::English, 12, "12 assemblies"}, {QLocale::Turkish, 4, "4 montaj"}, {QLocale::German, 4, "4 Montagen"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        useLanguage(c.language);
        const std::optional<QString> label = AssemblyPlanMosaroDisplay::headerCountLabel(c.count);
        // ASSERT, so that *c.label below is not read when just one of the two optionals has a
        // value.
        ASSERT_EQ(label.has_value(), c.label.has_value());
        if (label) {
            EXPECT_EQ(*label, QString::fromUtf8(*c.label));
        }
    }
}

TEST_F(AssemblyPlanMosaroDisplayTest, ClosedDayBannersShowANoteThatSaysSomethingNew)
{
    struct Case {
        QLocale::Language language;
        std::optional<QString> note;
        const char *banner;
    };
    const Case cases[] = {
        {QLocale::English, QStringLiteral("Weather conditions"), "Day Closed · Weather conditions"},
        {QLocale::English, QStringLiteral("  Weather conditions "), "Day Closed · Weather conditions"},
        {QLocale::English, QStringLiteral("Day Closed"), "Day Closed"},
        {QLocale::English, QStringLiteral(" day closed "), "Day Closed"},
        {QLocale::English, QStringLiteral("DAY CLOSED"), "Day Closed"},
        {QLocale::English, QStringLiteral("Day closed today"), "Day Closed · Day closed today"},
        {QLocale::English, QStringLiteral("   "), "Day Closed"},
        {QLocale::English, std::nullopt, "Day Closed"},
        {QLocale::Turkish, QStringLiteral("GÜN KAPALI"), "Gün Kapalı"},
        {QLocale::Turkish, QStringLiteral("gün kapalı"), "Gün Kapalı"},
        {QLocale::Turkish, QStringLiteral("Bayram"), "Gün Kapalı · Bayram"},
        {QLocale::German, QStringLiteral("TAG GESCHLOSSEN"), "Tag geschlossen"},
        {QLocale::German, QStringLiteral("Feiertag"), "Tag geschlossen · Feiertag"},
        // Another language's wording is a note like any other.
        {QLocale::German, QStringLiteral("Day Closed"), "Tag geschlossen · Day Closed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.banner);
        useLanguage(c.language);
        // The same banner must come from a whole day and from a bare note. For the latter, a
        // missing note is passed as a null string, which counts as blank.
        EXPECT_EQ(AssemblyPlanMosaroDisplay::closedDayBanner(mosaroDisplayDay({mosaroDisplayBlock("b-1", c.note)})), QString::fromUtf8(c.banner));
        EXPECT_EQ(AssemblyPlanMosaroDisplay::closedDayBannerForNote(c.note.value_or(QString())), QString::fromUtf8(c.banner));
    }
    useLanguage(QLocale::English);
    // The first day block's note counts; a day without one shows the banner alone.
    const AssemblyPlanDayGroup twoBlocks =
        mosaroDisplayDay({AssemblyPlanOrderItem{test::planRuleOrder("o-1", {"2026-03-12"})}, mosaroDisplayBlock("b-1", QStringLiteral("Holiday")),
                          mosaroDisplayBlock("b-2", QStringLiteral("Storm"))});
    // The order in front of the blocks is passed over, and "Storm" on the second block is ignored.
    EXPECT_EQ(AssemblyPlanMosaroDisplay::closedDayBanner(twoBlocks), QStringLiteral("Day Closed · Holiday"));
    EXPECT_EQ(AssemblyPlanMosaroDisplay::closedDayBanner(mosaroDisplayDay({})), QStringLiteral("Day Closed"));
}

TEST_F(AssemblyPlanMosaroDisplayTest, ScheduledCountsLeaveDayBlocksAndLinkedPlaceholdersOut)
{
    // 4 March 2026 is a Wednesday, so the week runs from Monday 2 March to Sunday 8 March, and
    // groups[0] is Monday.
    const ReportingPeriod week = ReportingPeriodResolver::resolve(LocalDateTime(2026, 3, 4, 9, 0, 0, 0, 0, true), ReportingPeriodType::Week);
    const std::vector<Order> orders = {test::planRuleOrder("o-3days", {"2026-03-02", "2026-03-03", "2026-03-04"}, test::planClock(9))};
    const std::vector<AssemblyReservation> reservations = {
        test::planRuleWith(test::planRulePlaceholder("r-linked", "2026-03-02", {"2026-03-02", "2026-03-03", "2026-03-04"}),
                           [](AssemblyReservation::Fields &f) { f.orderId = QStringLiteral("o-3days"); }),
        test::planRulePlaceholder("r-free", "2026-03-06"),
        test::planRuleDayBlock("b-closed", "2026-03-06"),
    };
    const std::vector<AssemblyPlanDayGroup> groups = AssemblyPlanGrouping::buildWeekGroups(week, orders, reservations);
    // The order counts once for each of its three days and the free placeholder once: 3 + 1 = 4.
    // The linked placeholder covers the same days as its order and would raise the total to 7 if
    // it were counted.
    EXPECT_EQ(AssemblyPlanMosaroDisplay::periodScheduledCount(groups), 4);
    EXPECT_EQ(AssemblyPlanMosaroDisplay::dayScheduledCount(groups[0]), 1);
    // Friday 6 March holds the free placeholder and a day block, and just the placeholder counts.
    // Thursday has no entries but still takes index 3, so a group's index is its weekday.
    EXPECT_EQ(AssemblyPlanMosaroDisplay::dayScheduledCount(groups[4]), 1);
    EXPECT_EQ(AssemblyPlanMosaroDisplay::dayScheduledCount(groups[5]), 0);
    EXPECT_EQ(AssemblyPlanMosaroDisplay::periodScheduledCount({}), 0);
}

} // namespace
