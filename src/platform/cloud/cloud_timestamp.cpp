/*
 * Converts between microseconds since 1970 and ISO-8601 text or QDateTime. Reading walks the text
 * with a shared position that each helper advances, checks the ranges, and then turns the date
 * into a day count to which time, zone offset and fraction are added. Writing goes the opposite
 * way, splitting the count into days, seconds and fraction. Times before 1970 are negative, so the
 * splits that use truncating division are corrected to round down.
 */
#include "platform/cloud/cloud_timestamp.h"

namespace quorvalin {

namespace {

constexpr qint64 kMicrosPerSecond = 1000000;
constexpr qint64 kSecondsPerDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
qint64 daysFromCivil(qint64 y, unsigned m, unsigned d)
{
    // The year is counted from March, which puts the leap day at its end: January and February
    // belong to the year before. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe
    // 135080; 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: -1 gives
    // era -1, not 0. That keeps yoe within 0 to 399.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + qint64(doe) - 719468;
}

// The inverse of daysFromCivil(), with the same March-based year and 400-year eras of 146097 days.
void civilFromDays(qint64 z, qint64 &y, unsigned &m, unsigned &d)
{
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // The corrections take out leap days before dividing by 365. Day 1460 is the leap day ending
    // the fourth year: 1459 / 365 gives year 3, where a plain 1460 / 365 would give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = qint64(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so 10 and 11 are January and February, which the next line
    // moves into the following calendar year.
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

// Reads exactly count digits. On failure pos may already have moved, which is harmless because the
// caller gives up on the whole text.
bool readDigits(const QString &text, int &pos, int count, int &value)
{
    value = 0;
    for (int i = 0; i < count; ++i) {
        // isDigit() also accepts digits of other scripts; the upper bound limits it to ASCII, as
        // the subtraction of '0' requires.
        if (pos >= text.size() || !text.at(pos).isDigit() || text.at(pos).unicode() > '9')
            return false;
        value = value * 10 + (text.at(pos).unicode() - '0');
        ++pos;
    }
    return true;
}

bool expect(const QString &text, int &pos, QChar c)
{
    if (pos >= text.size() || text.at(pos) != c)
        return false;
    ++pos;
    return true;
}

// The month must be 1 to 12, since it indexes the table; the caller's range check tests that first
// and stops there if it fails.
int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

QString padded(qint64 value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

} // namespace

CloudTimestamp CloudTimestamp::fromDateTime(const QDateTime &dateTime)
{
    // The source has milliseconds, so the last three microsecond digits are zero.
    return CloudTimestamp(dateTime.toMSecsSinceEpoch() * 1000);
}

std::optional<CloudTimestamp> CloudTimestamp::fromIso8601(const QString &raw)
{
    const QString text = raw.trimmed();
    int pos = 0;
    int year, month, day, hour, minute, second;
    if (!readDigits(text, pos, 4, year) || !expect(text, pos, QLatin1Char('-')) || !readDigits(text, pos, 2, month)
        || !expect(text, pos, QLatin1Char('-')) || !readDigits(text, pos, 2, day))
        return std::nullopt;
    if (pos >= text.size() || (text.at(pos) != QLatin1Char('T') && text.at(pos) != QLatin1Char('t') && text.at(pos) != QLatin1Char(' ')))
        return std::nullopt;
    ++pos;
    if (!readDigits(text, pos, 2, hour) || !expect(text, pos, QLatin1Char(':')) || !readDigits(text, pos, 2, minute)
        || !expect(text, pos, QLatin1Char(':')) || !readDigits(text, pos, 2, second))
        return std::nullopt;
    // A second of 60 is refused, so leap seconds cannot be read.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    qint64 fraction = 0;
    if (pos < text.size() && text.at(pos) == QLatin1Char('.')) {
        ++pos;
        int digits = 0;
        while (pos < text.size() && text.at(pos).unicode() >= '0' && text.at(pos).unicode() <= '9') {
            // Digits past the sixth are counted but not added: ".1234567" gives 123456.
            if (digits < 6)
                fraction = fraction * 10 + (text.at(pos).unicode() - '0');
            ++digits;
            ++pos;
        }
        if (digits == 0 || digits > 9)
            return std::nullopt;
        // Short fractions are scaled up to microseconds: ".5" has one digit and becomes 500000.
        for (int i = digits; i < 6; ++i)
            fraction *= 10;
    }
    qint64 offsetSeconds = 0;
    if (pos < text.size()) {
        const QChar zone = text.at(pos);
        if (zone == QLatin1Char('Z') || zone == QLatin1Char('z')) {
            ++pos;
        } else if (zone == QLatin1Char('+') || zone == QLatin1Char('-')) {
            ++pos;
            int offsetHours, offsetMinutes;
            if (!readDigits(text, pos, 2, offsetHours) || !expect(text, pos, QLatin1Char(':'))
                || !readDigits(text, pos, 2, offsetMinutes) || offsetHours > 23 || offsetMinutes > 59)
                return std::nullopt;
            // The offset is subtracted below, because local time runs ahead of UTC for a plus
            // sign: 12:00:00+02:00 becomes 10:00:00 UTC.
            offsetSeconds = (offsetHours * 3600 + offsetMinutes * 60) * (zone == QLatin1Char('+') ? 1 : -1);
        } else {
            return std::nullopt;
        }
    }
    // Anything left after the zone makes the whole text invalid.
    if (pos != text.size())
        return std::nullopt;
    const qint64 seconds = daysFromCivil(year, unsigned(month), unsigned(day)) * kSecondsPerDay + hour * 3600
        + minute * 60 + second - offsetSeconds;
    return CloudTimestamp(seconds * kMicrosPerSecond + fraction);
}

QDateTime CloudTimestamp::toDateTime() const
{
    // Truncation would round negative times up: -1 microsecond would become 0 milliseconds, and
    // the correction makes it -1.
    qint64 millis = m_micros / 1000;
    if (m_micros % 1000 < 0)
        --millis;
    return QDateTime::fromMSecsSinceEpoch(millis, Qt::UTC);
}

QString CloudTimestamp::toIso8601() const
{
    qint64 seconds = m_micros / kMicrosPerSecond;
    qint64 fraction = m_micros % kMicrosPerSecond;
    // Fraction and second of day must not be negative to be printed. For -1 microsecond, the
    // fraction becomes 999999 and the second -1, then the second of day 86399 and the day -1,
    // which prints as 1969-12-31T23:59:59.999999Z.
    if (fraction < 0) {
        fraction += kMicrosPerSecond;
        --seconds;
    }
    qint64 days = seconds / kSecondsPerDay;
    qint64 secondOfDay = seconds % kSecondsPerDay;
    if (secondOfDay < 0) {
        secondOfDay += kSecondsPerDay;
        --days;
    }
    qint64 year;
    unsigned month, day;
    civilFromDays(days, year, month, day);
    return padded(year, 4) + QLatin1Char('-') + padded(month, 2) + QLatin1Char('-') + padded(day, 2) + QLatin1Char('T')
        + padded(secondOfDay / 3600, 2) + QLatin1Char(':') + padded(secondOfDay / 60 % 60, 2) + QLatin1Char(':')
        + padded(secondOfDay % 60, 2) + QLatin1Char('.') + padded(fraction, 6) + QLatin1Char('Z');
}

} // namespace quorvalin
