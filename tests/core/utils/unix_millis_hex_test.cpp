/*
 * Pins the text form of a Unix time in milliseconds: upper-case hexadecimal without padding, taken
 * from a date-time, a raw count or the current clock.
 */
#include "core/utils/unix_millis_hex.h"

#include "platform/clock/virtual_clock.h"

#include <gtest/gtest.h>

#include <limits>

using namespace quorvalin;

TEST(UnixMillisHexTest, encodesEpochMillisecondsInUpperCaseHex)
{
    EXPECT_EQ(UnixMillisHex::encode(QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC)), QStringLiteral("18CC251F400"));
    // 03:00 at three hours east of UTC is midnight UTC, so both calls encode 1704067200000.
    EXPECT_EQ(UnixMillisHex::encode(QDateTime(QDate(2024, 1, 1), QTime(3, 0), Qt::OffsetFromUTC, 3 * 3600)),
              QStringLiteral("18CC251F400")); // the same instant elsewhere
    struct Case {
        qint64 millis;
        const char *expected;
    };
    // Negative values are a minus sign and a magnitude, not two's complement. The magnitude of the
    // smallest qint64 does not fit in qint64, so plain negation would overflow there.
    const Case cases[] = {
        {0, "0"},
        {255, "FF"},
        {1704067200001, "18CC251F401"},
        {-1, "-1"},
        {-255, "-FF"},
        {std::numeric_limits<qint64>::max(), "7FFFFFFFFFFFFFFF"},
        {std::numeric_limits<qint64>::min(), "-8000000000000000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UnixMillisHex::encodeMillis(c.millis), QLatin1String(c.expected)) << c.millis;
    // The year 2527 still fits in eleven digits.
    EXPECT_EQ(UnixMillisHex::encode(QDateTime(QDate(2527, 6, 1), QTime(0, 0), Qt::UTC)).size(), 11);
}

TEST(UnixMillisHexTest, microsecondsRoundTowardsMinusInfinity)
{
    EXPECT_EQ(UnixMillisHex::encodeMicros(1999), QStringLiteral("1"));
    // Division that truncates would give 0 here and 1 for the next negative case below -1000;
    // rounding down gives -1 and -2.
    EXPECT_EQ(UnixMillisHex::encodeMicros(-1), QStringLiteral("-1"));
    EXPECT_EQ(UnixMillisHex::encodeMicros(-1000), QStringLiteral("-1"));
    EXPECT_EQ(UnixMillisHex::encodeMicros(-1001), QStringLiteral("-2"));
}

TEST(UnixMillisHexTest, withoutAnInstantUsesTheClock)
{
    auto clock = std::make_shared<VirtualClock>(QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC));
    Clock::setInstance(clock);
    // 1999 microseconds hold one whole millisecond, hence the final 1.
    clock->advanceMicroseconds(1999);
    EXPECT_EQ(UnixMillisHex::encode(), QStringLiteral("18CC251F401"));
    // The clock instance is shared by the process, so it must not stay virtual for later tests.
    Clock::setInstance(nullptr);
}
