/*
 * Checks the texts that the plan display functions hand to QML for day titles, assembly counts,
 * the closed-day banner and weekday names. The first test sets the application language, passes
 * the matching locale name to each call, and compares the results in English, Turkish and German.
 * The second covers input that has nothing to show, where the functions give empty text or false
 * instead of throwing.
 */
#include "features/assembly_plan/utils/assembly_plan_display.h"

#include "core/stores/app_settings_test_support.h"
#include "support/coroutines.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// The tests change the language on the shared AppSettings instance, which outlives a single test,
// so they build on the process-wide settings fixture.
class AssemblyPlanDisplayBridgeTest : public test::ProcessWideSettingsTest {};

TEST_F(AssemblyPlanDisplayBridgeTest, QmlTextsFollowTheInterfaceLanguage)
{
    struct Case {
        QLocale::Language language;
        const char *numberLanguage;
        const char *title;
        const char *header;
        const char *dayCount;
        const char *banner;
        QStringList weekdays;
    };
    // The header count and the selected-day count differ only in capitals in English and Turkish;
    // in German both read "3 Montagen", because nouns are capitalised anyway.
    const Case cases[] = {
        {QLocale::English, "en", "12 March Thu", "3 assemblies", "3 Assemblies", "Day Closed · Storm", {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}},
        {QLocale::Turkish, "tr", "12 Mart Per", "3 montaj", "3 Montaj", "Gün Kapalı · Storm", {"Pzt", "Sal", "Çar", "Per", "Cum", "Cmt", "Paz"}},
        {QLocale::German, "de", "12 März Do", "3 Montagen", "3 Montagen", "Tag geschlossen · Storm", {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        // The language is set before any text is asked for, and the locale argument below is taken
        // from the same language, so the two agree.
        test::run(AppSettings::instance().setLocale(QLocale(c.language)));
        const QString locale = QLocale(c.language).name();
        EXPECT_EQ(AssemblyPlanDisplay::selectedDaySectionTitle(locale, QStringLiteral("2026-03-12")), QString::fromUtf8(c.title));
        EXPECT_EQ(AssemblyPlanDisplay::headerCountLabel(locale, 3), QString::fromUtf8(c.header));
        EXPECT_EQ(AssemblyPlanDisplay::selectedDayCountLabel(locale, QString::fromLatin1(c.numberLanguage), 3), QString::fromUtf8(c.dayCount));
        // The note is trimmed before it is joined to the closed-day text, so " Storm " leaves no
        // double space after the dot.
        EXPECT_EQ(AssemblyPlanDisplay::closedDayBanner(locale, QStringLiteral(" Storm ")), QString::fromUtf8(c.banner));
        EXPECT_EQ(AssemblyPlanDisplay::weekdayHeaderLabels(locale), c.weekdays);
        // 8 March 2026 is a Sunday, the last label in a week that starts on Monday.
        EXPECT_EQ(AssemblyPlanDisplay::shortWeekdayLabel(locale, QStringLiteral("2026-03-08")), c.weekdays.last());
    }
}

TEST_F(AssemblyPlanDisplayBridgeTest, CountsBelowOneAndKeysThatAreNoDatesGiveEmptyTexts)
{
    EXPECT_EQ(AssemblyPlanDisplay::headerCountLabel("en", 0), QString());
    EXPECT_EQ(AssemblyPlanDisplay::selectedDayCountLabel("en", "en", 0), QString());
    EXPECT_EQ(AssemblyPlanDisplay::dayOfMonthLabel(QStringLiteral("2026-03-07")), QStringLiteral("7"));
    // Unlike the date codec, which throws on an unreadable key, these functions answer with empty
    // text.
    EXPECT_EQ(AssemblyPlanDisplay::dayOfMonthLabel(QStringLiteral("someday")), QString());
    EXPECT_EQ(AssemblyPlanDisplay::selectedDaySectionTitle("en", QString()), QString());
    EXPECT_EQ(AssemblyPlanDisplay::shortWeekdayLabel("en", QStringLiteral("2026/03/07")), QString());
    EXPECT_TRUE(AssemblyPlanDisplay::isWeekendDateKey(QStringLiteral("2026-03-07")));
    EXPECT_FALSE(AssemblyPlanDisplay::isWeekendDateKey(QStringLiteral("2026-03-06")));
    // A key that is no date counts as a working day, not as an error.
    EXPECT_FALSE(AssemblyPlanDisplay::isWeekendDateKey(QStringLiteral("nope")));
}

} // namespace
