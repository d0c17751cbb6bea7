/*
 * Pins how LocalDateTime reads and writes ISO 8601 text, converts to and from microseconds since
 * the epoch, and moves between UTC and local time. Constructor arguments run from the year down to
 * the microsecond, then the UTC flag. A value without that flag names an instant only together
 * with the machine's zone, so tests that compare a local value with a given instant set the zone
 * first. Equality tells a UTC value from a local one, while compare(), isBefore() and isAfter()
 * look at the instant.
 */
#include "common/utils/local_date_time.h"

#include "platform/clock/clock.h"
#include "support/offer_record_samples.h"
#include "support/virtual_time_test.h"

#include <gtest/gtest.h>

#include <optional>

using namespace quorvalin;

namespace {

struct LocalDateTimeParseCase {
    const char *text;
    // Empty when the text has to be refused.
    std::optional<LocalDateTime> expected;
};

TEST(LocalDateTimeTest, ParsesEveryFormStoredRecordsHold)
{
    // A fraction is filled up or cut to six digits: ".5" is 500 ms, and ".123456789" is 123 ms and
    // 456 µs, with the 789 dropped and not rounded. An offset is subtracted, so 01:00 at +0300
    // becomes 22:00 UTC on the day before. A day that does not exist, such as 30 February, is
    // refused and not carried into March.
    const LocalDateTimeParseCase cases[] = {
        // Written by this system and by the earlier application: milliseconds, microseconds, UTC.
        {"2024-05-17T09:41:07.250", LocalDateTime(2024, 5, 17, 9, 41, 7, 250)},
        {"2024-05-17T09:41:07.250123", LocalDateTime(2024, 5, 17, 9, 41, 7, 250, 123)},
        {"2024-05-17T09:41:07.250Z", LocalDateTime(2024, 5, 17, 9, 41, 7, 250, 0, true)},
        {"2024-05-17T09:41:07.000001Z", LocalDateTime(2024, 5, 17, 9, 41, 7, 0, 1, true)},
        // The cloud layer's timestamp text: six digits and Z.
        {"2024-05-17T06:41:07.250000Z", LocalDateTime(2024, 5, 17, 6, 41, 7, 250, 0, true)},
        // Shorter and longer forms of the same grammar.
        {"2024-05-17", LocalDateTime(2024, 5, 17)},
        {"2024-05-17 09:41:07.250", LocalDateTime(2024, 5, 17, 9, 41, 7, 250)},
        {"2024-05-17T09:41", LocalDateTime(2024, 5, 17, 9, 41)},
        {"2024-05-17T09", LocalDateTime(2024, 5, 17, 9)},
        {"2024-05-17T09:41:07", LocalDateTime(2024, 5, 17, 9, 41, 7)},
        {"2024-05-17T09:41:07.5", LocalDateTime(2024, 5, 17, 9, 41, 7, 500)},
        {"2024-05-17T09:41:07,25", LocalDateTime(2024, 5, 17, 9, 41, 7, 250)},
        {"2024-05-17T09:41:07.123456789", LocalDateTime(2024, 5, 17, 9, 41, 7, 123, 456)},
        {"20240517T094107", LocalDateTime(2024, 5, 17, 9, 41, 7)},
        {"20240517", LocalDateTime(2024, 5, 17)},
        {"2024-05-17T09:41:07z", LocalDateTime(2024, 5, 17, 9, 41, 7, 0, 0, true)},
        {"2024-05-17T09:41:07.250 Z", LocalDateTime(2024, 5, 17, 9, 41, 7, 250, 0, true)},
        // Offsets read as the UTC instant.
        {"2024-05-17T09:41:07+03:00", LocalDateTime(2024, 5, 17, 6, 41, 7, 0, 0, true)},
        {"2024-05-17T01:00:00+0300", LocalDateTime(2024, 5, 16, 22, 0, 0, 0, 0, true)},
        {"2024-05-17T22:00:00-05", LocalDateTime(2024, 5, 18, 3, 0, 0, 0, 0, true)},
        // Before 1970 and wide years.
        {"1969-12-31T23:59:59.999999", LocalDateTime(1969, 12, 31, 23, 59, 59, 999, 999)},
        {"1899-01-01T00:00:00.000Z", LocalDateTime(1899, 1, 1, 0, 0, 0, 0, 0, true)},
        {"+012024-05-17T09:41:07.000", LocalDateTime(12024, 5, 17, 9, 41, 7)},
        // Out of range or not a date.
        {"2025-02-30T10:00:00.000", std::nullopt},
        {"2025-13-01", std::nullopt},
        {"2025-01-01T24:00:00", std::nullopt},
        {"2025-01-01T10:60:00", std::nullopt},
        {"2025-01-01T10:00:61", std::nullopt},
        {"2025-01-01T10:00:00+25:00", std::nullopt},
        {"05.03.2025", std::nullopt},
        {"2025/03/05", std::nullopt},
        {"", std::nullopt},
        {"yesterday", std::nullopt},
        {" 2025-03-05", std::nullopt},
        {"2025-3-5", std::nullopt},
    };
    for (const LocalDateTimeParseCase &c : cases)
        EXPECT_EQ(LocalDateTime::parseIso8601(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(LocalDateTimeTest, WritesMillisecondsMicrosecondsOnlyWhenSetAndZOnlyForUtc)
{
    struct Case {
        LocalDateTime value;
        const char *text;
    };
    // Years are padded to four digits, so 987 is written 0987 and -44 as -0044. A year of five
    // digits takes a sign and six digits, the form the parser test above reads back.
    const Case cases[] = {
        {LocalDateTime(2024, 5, 17, 9, 41, 7, 250), "2024-05-17T09:41:07.250"},
        {LocalDateTime(2024, 5, 17, 9, 41, 7, 250, 123), "2024-05-17T09:41:07.250123"},
        {LocalDateTime(2024, 5, 17, 9, 41, 7, 0, 1), "2024-05-17T09:41:07.000001"},
        {LocalDateTime(2024, 5, 17, 0, 0, 0, 0, 0, true), "2024-05-17T00:00:00.000Z"},
        {LocalDateTime(987, 1, 2), "0987-01-02T00:00:00.000"},
        {LocalDateTime(12024, 5, 17), "+012024-05-17T00:00:00.000"},
        {LocalDateTime(-44, 3, 15), "-0044-03-15T00:00:00.000"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.value.toIso8601(), QString::fromLatin1(c.text)) << c.text;
        // The writer's text must parse to an equal value, UTC flag and microseconds included.
        EXPECT_EQ(LocalDateTime::parseIso8601(c.value.toIso8601()), c.value) << c.text;
    }
}

TEST(LocalDateTimeTest, InstantsRoundTripWithMicrosecondsOnBothSidesOfTheEpoch)
{
    // Set before any value is made, because the local fields of an instant depend on it.
    const test::ScopedLocalTimeZone zone("Europe/Istanbul");
    const qint64 instants[] = {0, 1, -1, 999, -999, -1000, -1001, 1715928067250123, -2208988800000001,
                               // Across New York's and Istanbul's former daylight-saving changes.
                               1459040400123456, 1477789200654321};
    for (const qint64 micros : instants) {
        for (const bool utc : {false, true}) {
            const LocalDateTime value = LocalDateTime::fromMicrosecondsSinceEpoch(micros, utc);
            EXPECT_EQ(value.isUtc(), utc);
            EXPECT_EQ(value.microsecondsSinceEpoch(), micros) << micros << " utc " << utc;
            // Guards the split of instants before 1970. Division that rounds towards zero would
            // leave -1 µs as 0 ms and -1 µs; it has to become -1 ms and 999 µs.
            EXPECT_GE(value.microsecond(), 0);
            EXPECT_EQ(LocalDateTime::parseIso8601(value.toIso8601()), value) << value.toIso8601().toStdString();
        }
    }
    EXPECT_EQ(LocalDateTime::fromMicrosecondsSinceEpoch(-1, true).toIso8601(), QStringLiteral("1969-12-31T23:59:59.999999Z"));
    // The same instant as the line above, two hours ahead in Istanbul, so the local date already
    // falls in 1970.
    EXPECT_EQ(LocalDateTime::fromMicrosecondsSinceEpoch(-1, false).toIso8601(), QStringLiteral("1970-01-01T01:59:59.999999"));
}

TEST(LocalDateTimeTest, UtcAndLocalConvertInTheMachinesZoneAndCompareByInstant)
{
    struct Case {
        const char *zone;
        LocalDateTime local;
        LocalDateTime utc;
    };
    // New York appears twice because its offset changes: 21:00 UTC is 16:00 there in March and
    // 17:00 in July. The Istanbul row crosses midnight and the Tokyo row the end of the year.
    const Case cases[] = {
        {"Europe/Istanbul", LocalDateTime(2025, 3, 8, 0, 30, 0, 0, 7), LocalDateTime(2025, 3, 7, 21, 30, 0, 0, 7, true)},
        {"America/New_York", LocalDateTime(2025, 3, 7, 16, 0), LocalDateTime(2025, 3, 7, 21, 0, 0, 0, 0, true)},
        {"America/New_York", LocalDateTime(2025, 7, 7, 17, 0), LocalDateTime(2025, 7, 7, 21, 0, 0, 0, 0, true)},
        {"Asia/Tokyo", LocalDateTime(2025, 1, 1, 8, 59, 59, 999, 999), LocalDateTime(2024, 12, 31, 23, 59, 59, 999, 999, true)},
    };
    for (const Case &c : cases) {
        // Each row's zone has to be in force before its conversions. The local values were built
        // earlier, in the table, which works because they stand for calendar fields and their
        // instant is found only when asked for.
        const test::ScopedLocalTimeZone zone(c.zone);
        EXPECT_EQ(c.local.toUtc(), c.utc) << c.zone;
        EXPECT_EQ(c.utc.toLocal(), c.local) << c.zone;
        EXPECT_EQ(LocalDateTime::compare(c.local, c.utc), 0) << c.zone;
        // Same instant, yet not equal: one value is local and the other UTC.
        EXPECT_NE(c.local, c.utc);
        EXPECT_TRUE(c.local.isBefore(c.utc.addMicroseconds(1))) << c.zone;
        EXPECT_TRUE(c.local.isAfter(c.utc.addMicroseconds(-1))) << c.zone;
    }
}

TEST(LocalDateTimeTest, UtcArithmeticCarriesAcrossDaysAndYears)
{
    // One microsecond more has to carry through every field up to the year.
    const LocalDateTime lastMicro(2024, 12, 31, 23, 59, 59, 999, 999, true);
    EXPECT_EQ(lastMicro.addMicroseconds(1), LocalDateTime(2025, 1, 1, 0, 0, 0, 0, 0, true));
    EXPECT_EQ(LocalDateTime(1970, 1, 1, 0, 0, 0, 0, 0, true).addMicroseconds(-1), LocalDateTime(1969, 12, 31, 23, 59, 59, 999, 999, true));
    // 21:00 plus three hours reaches midnight, and 2024 is a leap year, so the day is 29 February.
    // The LL keeps the product in 64 bits: 10,800,000,000 does not fit a 32-bit int.
    EXPECT_EQ(LocalDateTime(2024, 2, 28, 21, 0, 0, 0, 0, true).addMicroseconds(3LL * 3600 * 1000000),
              LocalDateTime(2024, 2, 29, 0, 0, 0, 0, 0, true));
}

// A fixture name of its own is needed because GoogleTest does not let TEST and TEST_F share one
// suite name, and LocalDateTimeTest is used with TEST.
class LocalDateTimeNowTest : public test::VirtualTimeTest {};

TEST_F(LocalDateTimeNowTest, NowIsTheProcessClockInLocalFields)
{
    const test::ScopedLocalTimeZone zone("Asia/Tokyo");
    const LocalDateTime now = LocalDateTime::now();
    EXPECT_FALSE(now.isUtc());
    // The clock is read twice, so the two agree to the microsecond only if it stands still in
    // between; the test relies on its base fixture for that.
    EXPECT_EQ(now.microsecondsSinceEpoch(), Clock::instance().nowMicrosecondsSinceEpoch());
}

} // namespace
