/*
 * Converts between instants, ISO day keys and calendar dates for a sheet that picks one day. The
 * tests follow a pick from the properties that open the sheet, through the value it hands back, to
 * the month paging and the locale its calendar uses. The helpers are called statically, so no
 * sheet is opened here.
 */
#include "features/assembly_plan/widgets/assembly_kit_date_picker.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// The parse result is dereferenced unchecked, so the text must be a valid ISO 8601 instant.
LocalDateTime pickerInstant(const char *iso)
{
    return *LocalDateTime::parseIso8601(QString::fromLatin1(iso));
}

TEST(AssemblyKitDatePickerTest, TheInitialDayIsTheBusinessDayKeptInsideTheBounds)
{
    struct Case {
        const char *initial;
        QDate first;
        QDate last;
        const char *expected;
    };
    // The calendar runs three hours ahead of UTC in these cases, so 20:59 UTC is 23:59 and still
    // the same day. A day outside the bounds moves to the nearer bound: 1999-06-01 becomes
    // 2000-01-01, and 2030-06-01 becomes 2025-12-31.
    const Case cases[] = {
        // 22:30 UTC is 01:30 of the next day on the plan's calendar.
        {"2025-03-04T22:30:00.000Z", QDate(2000, 1, 1), QDate(2100, 1, 1), "2025-03-05"},
        {"2025-03-04T20:59:00.000Z", QDate(2000, 1, 1), QDate(2100, 1, 1), "2025-03-04"},
        {"1999-06-01T12:00:00.000Z", QDate(2000, 1, 1), QDate(2100, 1, 1), "2000-01-01"},
        {"2030-06-01T12:00:00.000Z", QDate(2020, 1, 1), QDate(2025, 12, 31), "2025-12-31"},
    };
    for (const Case &c : cases) {
        const QVariantMap properties = AssemblyKitDatePicker::sheetProperties(pickerInstant(c.initial), QStringLiteral("T"), c.first, c.last);
        EXPECT_EQ(properties.value(QStringLiteral("initialKey")).toString(), QString::fromLatin1(c.expected)) << c.initial;
        EXPECT_EQ(properties.value(QStringLiteral("title")).toString(), QStringLiteral("T"));
    }
}

TEST(AssemblyKitDatePickerTest, ThePickedDayIsTheKeysOwnCalendarDate)
{
    // The key is read as a plain date with no time zone shift, so the day cannot slip to a
    // neighbour. A leap day is accepted in 2024, while 30 February gives no date and does not roll
    // over into March.
    EXPECT_EQ(AssemblyKitDatePicker::pickedDateFrom(QStringLiteral("2025-03-10")), QDate(2025, 3, 10));
    EXPECT_EQ(AssemblyKitDatePicker::pickedDateFrom(QStringLiteral("2024-02-29")), QDate(2024, 2, 29));
    EXPECT_FALSE(AssemblyKitDatePicker::pickedDateFrom(QStringLiteral("2025-02-30")).has_value());
    // An invalid variant carries no key and must give no date.
    EXPECT_FALSE(AssemblyKitDatePicker::pickedDateFrom(QVariant()).has_value());
}

TEST(AssemblyKitDatePickerTest, MonthsPageByWholeMonthsAndAreNamedInTheLanguage)
{
    // Paging has to carry into the year in both directions.
    EXPECT_EQ(AssemblyKitDatePicker::addMonthsToKey(QStringLiteral("2025-01-01"), -1), QStringLiteral("2024-12-01"));
    EXPECT_EQ(AssemblyKitDatePicker::addMonthsToKey(QStringLiteral("2025-12-01"), 1), QStringLiteral("2026-01-01"));
    EXPECT_EQ(AssemblyKitDatePicker::monthTitle(QStringLiteral("2025-03-01"), QLocale(QStringLiteral("en"))), QStringLiteral("March 2025"));
    EXPECT_EQ(AssemblyKitDatePicker::monthTitle(QStringLiteral("2025-03-01"), QLocale(QStringLiteral("tr"))), QStringLiteral("Mart 2025"));
    EXPECT_EQ(AssemblyKitDatePicker::monthTitle(QStringLiteral("2025-03-01"), QLocale(QStringLiteral("de"))), QStringLiteral("März 2025"));
}

TEST(AssemblyKitDatePickerTest, TheCalendarWeekStartsOnMondayInEveryLanguage)
{
    // Qt's own data starts the week on Sunday for "en_US", so Monday has to be imposed there. The
    // language is compared as well, because switching to another locale just to get a Monday start
    // would change the day names.
    for (const char *name : {"en", "en_US", "tr", "de"}) {
        const QLocale calendar = AssemblyKitDatePicker::calendarLocale(QLocale(QString::fromLatin1(name)));
        EXPECT_EQ(calendar.firstDayOfWeek(), Qt::Monday) << name;
        EXPECT_EQ(calendar.language(), QLocale(QString::fromLatin1(name)).language()) << name;
    }
    EXPECT_EQ(AssemblyKitDatePicker::calendarLocale(QLocale(QStringLiteral("en"))).dayName(1, QLocale::ShortFormat), QStringLiteral("Mon"));
}

} // namespace
