/*
 * Checks the conversions between instants, picked calendar dates and yyyy-MM-dd date keys used for
 * assembly planning. Instants and stored values are read on a business calendar three hours ahead
 * of UTC, while picked dates keep the day written in their own fields, and the first two tests
 * repeat both readings under three device zones. Later tests work on the keys alone: day
 * arithmetic, ranges, offsets and weekends, then the FormatError that unreadable keys raise. The
 * tests share no state; a small UTC builder and a function that turns a failure into its message
 * serve them all.
 */
#include "features/assembly_plan/utils/assembly_plan_date_codec.h"

#include "platform/errors/format_error.h"
#include "support/offer_record_samples.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quorvalin;

namespace {

// Every rule holds whatever the device's zone: east of the business calendar, on it, and west.
const char *const kAssemblyCodecZones[] = {"Asia/Tokyo", "Europe/Istanbul", "America/New_York"};

// The trailing true marks the value as UTC. Without it, as in the picked date further down, the
// same fields mean local time on the device.
LocalDateTime assemblyCodecUtc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return LocalDateTime(year, month, day, hour, minute, second, 0, 0, true);
}

// Turns the outcome of a call into text, so one comparison covers both whether it failed and what
// it said. A call that returns normally yields "no failure", which matches no expected message; an
// exception of another type is not caught here and fails the test by itself.
QString assemblyCodecFailure(const std::function<void()> &call)
{
    try {
        call();
    } catch (const FormatError &error) {
        return error.message();
    }
    return QStringLiteral("no failure");
}

TEST(AssemblyPlanDateCodecTest, InstantsFallOnTheBusinessDayThreeHoursAheadOfUtcInEveryZone)
{
    for (const char *zoneName : kAssemblyCodecZones) {
        SCOPED_TRACE(zoneName);
        const test::ScopedLocalTimeZone zone(zoneName);
        // The day turns at 21:00 UTC: 20:59:59 plus three hours is 23:59:59 on 7 March, and one
        // second later it is 00:00 on 8 March.
        EXPECT_EQ(AssemblyPlanDateCodec::dateKeyFromUtc(assemblyCodecUtc(2025, 3, 7, 20, 59, 59)), QStringLiteral("2025-03-07"));
        EXPECT_EQ(AssemblyPlanDateCodec::dateKeyFromUtc(assemblyCodecUtc(2025, 3, 7, 21)), QStringLiteral("2025-03-08"));
        // Fractions of a second must not round up: 20:59:59.999999 UTC is still one microsecond
        // short of the business midnight.
        EXPECT_EQ(AssemblyPlanDateCodec::dateKeyFromUtc(assemblyCodecUtc(2025, 3, 7, 20, 59, 59).addMicroseconds(999999)),
                  QStringLiteral("2025-03-07"));
        // A local value is read as the instant it names on this device.
        const LocalDateTime local = assemblyCodecUtc(2025, 3, 7, 21).toLocal();
        // Makes sure the next check really passes a non-UTC value, so that it covers the
        // conversion from local time.
        EXPECT_FALSE(local.isUtc());
        EXPECT_EQ(AssemblyPlanDateCodec::dateKeyFromUtc(local), QStringLiteral("2025-03-08"));

        // A key is stored as the UTC instant at which its business day begins: 8 March 00:00 minus
        // three hours is 7 March 21:00 UTC. Reading that instant back gives the same key.
        const LocalDateTime stored = AssemblyPlanDateCodec::storageUtcFromDateKey(QStringLiteral("2025-03-08"));
        EXPECT_EQ(stored, assemblyCodecUtc(2025, 3, 7, 21));
        EXPECT_EQ(AssemblyPlanDateCodec::dateKeyFromUtc(stored), QStringLiteral("2025-03-08"));
        // Any instant is moved back to the start of its business day. 8 March 02:00 UTC is 05:00
        // on the business calendar, so the result is 7 March 21:00 UTC, and a value already at the
        // start stays put.
        EXPECT_EQ(AssemblyPlanDateCodec::storageUtcFromAssemblyDate(assemblyCodecUtc(2025, 3, 8, 2)), assemblyCodecUtc(2025, 3, 7, 21));
        EXPECT_EQ(AssemblyPlanDateCodec::storageUtcFromAssemblyDate(local), assemblyCodecUtc(2025, 3, 7, 21));

        // The stored instant still carries 7 March in its UTC fields, so formatting has to shift
        // to the business day before it writes 8 March. English puts the month first with slashes;
        // Turkish and German put the day first with dots.
        EXPECT_EQ(AssemblyPlanDateCodec::formatAssemblyDate(stored, QStringLiteral("en")), QStringLiteral("03/08/2025"));
        EXPECT_EQ(AssemblyPlanDateCodec::formatAssemblyDate(stored, QStringLiteral("tr")), QStringLiteral("08.03.2025"));
        EXPECT_EQ(AssemblyPlanDateCodec::formatAssemblyDate(stored, QStringLiteral("de")), QStringLiteral("08.03.2025"));

        // An absent date stays absent instead of failing or becoming an empty key.
        EXPECT_EQ(AssemblyPlanDateCodec::dateKeyFromAssemblyDate(std::nullopt), std::nullopt);
        EXPECT_EQ(AssemblyPlanDateCodec::dateKeyFromAssemblyDate(stored), QStringLiteral("2025-03-08"));
    }
}

TEST(AssemblyPlanDateCodecTest, APickedDateKeepsItsOwnDayInEveryZone)
{
    for (const char *zoneName : kAssemblyCodecZones) {
        SCOPED_TRACE(zoneName);
        const test::ScopedLocalTimeZone zone(zoneName);
        // A calendar sheet hands over local midnight of the picked day.
        const LocalDateTime picked(2025, 3, 8);
        EXPECT_EQ(AssemblyPlanDateCodec::toDateKey(picked), QStringLiteral("2025-03-08"));
        EXPECT_EQ(AssemblyPlanDateCodec::toDateKey(QDate(2025, 3, 8)), QStringLiteral("2025-03-08"));
        // Calendar readings take the day as written and apply no shift. Read as an instant, 23:30
        // UTC on 8 March would be 02:30 on 9 March in the business calendar.
        EXPECT_EQ(AssemblyPlanDateCodec::dateKeyFromCalendarDate(assemblyCodecUtc(2025, 3, 8, 23, 30)), QStringLiteral("2025-03-08"));
        const QString key = AssemblyPlanDateCodec::toDateKey(picked);
        EXPECT_EQ(AssemblyPlanDateCodec::dateKeyFromUtc(AssemblyPlanDateCodec::storageUtcFromDateKey(key)), key);
        // The two ways back from a key differ in their frame: fromDateKey gives midnight on the
        // device, calendarDateFromDateKey gives midnight UTC of the same day.
        EXPECT_EQ(AssemblyPlanDateCodec::fromDateKey(key), picked);
        EXPECT_EQ(AssemblyPlanDateCodec::calendarDateFromDateKey(key), assemblyCodecUtc(2025, 3, 8));
    }
}

TEST(AssemblyPlanDateCodecTest, DayArithmeticCarriesAcrossMonthsYearsAndDaylightSaving)
{
    // New York changes its clocks on 9 March and 2 November 2025, so those local days last 23 and
    // 25 hours. Adding 24 hours to local midnight of 2 November would end at 23:00 on the same
    // day, which is why the arithmetic must count calendar days.
    const test::ScopedLocalTimeZone zone("America/New_York");
    // Moves of zero days show how a key is normalised. Parts out of range carry over: 30 February
    // is two days past the 28th, so 2 March; month 13 is the next January; day 0 is the last day
    // of the month before. Missing padding, spaces around the parts and a leading plus are
    // accepted, and the result is padded again, even for year 0998.
    const struct {
        const char *key;
        int days;
        const char *expected;
    } moves[] = {
        {"2024-02-28", 1, "2024-02-29"},  {"2025-03-01", -1, "2025-02-28"}, {"2025-12-31", 1, "2026-01-01"},
        {"2025-03-08", 1, "2025-03-09"},  {"2025-03-09", 1, "2025-03-10"},  {"2025-11-02", 1, "2025-11-03"},
        {"2025-3-7", 0, "2025-03-07"},    {"2025-02-30", 0, "2025-03-02"},  {"2025-13-01", 0, "2026-01-01"},
        {"2025-03-00", 0, "2025-02-28"},  {"2025-00-10", 0, "2024-12-10"},  {" 2025 - 03 - 07 ", 0, "2025-03-07"},
        {"+2025-03-07", 0, "2025-03-07"}, {"0999-01-01", -1, "0998-12-31"},
    };
    for (const auto &m : moves)
        EXPECT_EQ(AssemblyPlanDateCodec::addDaysToDateKey(QString::fromLatin1(m.key), m.days), QString::fromLatin1(m.expected)) << m.key;

    // Both ends belong to the range, and a range whose end lies before its start is empty, not an
    // error.
    EXPECT_EQ(AssemblyPlanDateCodec::dateKeysBetween(QStringLiteral("2025-01-30"), QStringLiteral("2025-02-02")),
              QStringList({"2025-01-30", "2025-01-31", "2025-02-01", "2025-02-02"}));
    EXPECT_TRUE(AssemblyPlanDateCodec::dateKeysBetween(QStringLiteral("2025-02-02"), QStringLiteral("2025-01-30")).isEmpty());
    EXPECT_EQ(AssemblyPlanDateCodec::dateKeysBetween(QStringLiteral("2025-03-08"), QStringLiteral("2025-03-10")),
              QStringList({"2025-03-08", "2025-03-09", "2025-03-10"}));
    EXPECT_EQ(AssemblyPlanDateCodec::dateKeysBetween(QStringLiteral("2025-11-01"), QStringLiteral("2025-11-03")).size(), 3);
    // The offset is signed, second key minus first. From 1 March to 1 November is 245 days, and 29
    // more reach 30 November, hence 274.
    EXPECT_EQ(AssemblyPlanDateCodec::dayOffset(QStringLiteral("2025-03-10"), QStringLiteral("2025-03-03")), -7);
    EXPECT_EQ(AssemblyPlanDateCodec::dayOffset(QStringLiteral("2025-03-01"), QStringLiteral("2025-11-30")), 274);

    const std::pair<const char *, bool> weekends[] = {{"2025-03-07", false}, {"2025-03-08", true}, {"2025-03-09", true},
                                                      {"2025-03-10", false}};
    for (const auto &[key, weekend] : weekends)
        EXPECT_EQ(AssemblyPlanDateCodec::isWeekendDateKey(QString::fromLatin1(key)), weekend) << key;
}

TEST(AssemblyPlanDateCodecTest, KeysThatDoNotReadFailNamingTheKey)
{
    // A key needs exactly three decimal parts between hyphens. The leading minus in "-2025-03-07"
    // makes a fourth, empty part, and "0x3" is not read as hexadecimal. The message repeats the
    // key as given, so the empty key leaves only the prefix.
    const char *const bad[] = {"20250307", "2025/03/07", "", "2025-03", "2025-03-07-01", "2025-03-x", "2025-03-", "-2025-03-07",
                               "2025-0x3-07"};
    for (const char *key : bad) {
        const QString text = QString::fromLatin1(key);
        const QString expected = QStringLiteral("Invalid assembly plan date key: ") + text;
        EXPECT_EQ(assemblyCodecFailure([&] { AssemblyPlanDateCodec::addDaysToDateKey(text, 1); }), expected) << key;
        EXPECT_EQ(assemblyCodecFailure([&] { AssemblyPlanDateCodec::storageUtcFromDateKey(text); }), expected) << key;
        EXPECT_EQ(assemblyCodecFailure([&] { AssemblyPlanDateCodec::isWeekendDateKey(text); }), expected) << key;
        // Here the unreadable key comes second and in the next check it comes first, so a valid
        // partner must not hide it in either position.
        EXPECT_EQ(assemblyCodecFailure([&] { AssemblyPlanDateCodec::dayOffset(QStringLiteral("2025-03-07"), text); }), expected) << key;
        EXPECT_EQ(assemblyCodecFailure([&] { AssemblyPlanDateCodec::dateKeysBetween(text, QStringLiteral("2025-03-07")); }), expected)
            << key;
        EXPECT_EQ(assemblyCodecFailure([&] { AssemblyPlanDateCodec::fromDateKey(text); }), expected) << key;
        EXPECT_EQ(assemblyCodecFailure([&] { AssemblyPlanDateCodec::calendarDateFromDateKey(text); }), expected) << key;
    }
}

} // namespace
