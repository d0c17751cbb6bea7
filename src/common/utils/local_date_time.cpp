/*
 * Keeps a date, one count of microseconds within the day and a UTC mark, and converts them to and
 * from epoch instants, Qt date-times and ISO 8601 text. Instants pass through QDateTime, which
 * holds only milliseconds, so the remaining microseconds are split off before and added back
 * after. The clock fields are all computed from the single count. Only conversions of local values
 * depend on the machine's time zone; UTC values are moved by plain arithmetic.
 */
#include "common/utils/local_date_time.h"

#include "platform/clock/clock.h"

#include <QRegularExpression>

namespace quorvalin {

namespace {

constexpr qint64 kMicrosPerMilli = 1000;
constexpr qint64 kMicrosPerSecond = 1000 * kMicrosPerMilli;
constexpr qint64 kMicrosPerDay = 86400 * kMicrosPerSecond;

// Floor division, so instants before 1970 keep a microsecond part from 0 to 999.
qint64 floorDivide(qint64 value, qint64 divisor)
{
    // C++ division rounds toward zero: -1 / 1000 is 0 with remainder -1. The quotient is then
    // lowered to -1, which leaves a remainder of 999.
    qint64 quotient = value / divisor;
    if ((value % divisor) != 0 && ((value < 0) != (divisor < 0)))
        --quotient;
    return quotient;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

// The time parts are summed without a range check, so callers must pass parts that stay within one
// day, as the accessors assume. The sum is made in 64 bits because a day has 86,400,000,000
// microseconds. 09:41:07.250 becomes 34,867,250,000.
LocalDateTime::LocalDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, int microsecond,
                             bool isUtc)
    : m_date(year, month, day),
      m_microsecondOfDay(((qint64(hour) * 60 + minute) * 60 + second) * kMicrosPerSecond + qint64(millisecond) * kMicrosPerMilli +
                         microsecond),
      m_isUtc(isUtc)
{
}

LocalDateTime LocalDateTime::now()
{
    return fromMicrosecondsSinceEpoch(Clock::instance().nowMicrosecondsSinceEpoch(), false);
}

LocalDateTime LocalDateTime::fromMicrosecondsSinceEpoch(qint64 microseconds, bool isUtc)
{
    // For -1 microsecond this gives -1 millisecond and 999 extra microseconds, which
    // microsecondsSinceEpoch puts together again as -1000 + 999.
    const qint64 millis = floorDivide(microseconds, kMicrosPerMilli);
    const int extraMicros = int(microseconds - millis * kMicrosPerMilli);
    const QDateTime dateTime = QDateTime::fromMSecsSinceEpoch(millis, isUtc ? Qt::UTC : Qt::LocalTime);
    const QTime time = dateTime.time();
    return LocalDateTime(dateTime.date().year(), dateTime.date().month(), dateTime.date().day(), time.hour(), time.minute(),
                         time.second(), time.msec(), extraMicros, isUtc);
}

LocalDateTime LocalDateTime::fromQDateTime(const QDateTime &value)
{
    const bool utc = value.timeSpec() == Qt::UTC;
    // A value with an offset or a named zone has no counterpart here, so it is turned into local
    // fields. UTC and local values keep theirs.
    const QDateTime fields = (utc || value.timeSpec() == Qt::LocalTime) ? value : value.toLocalTime();
    const QTime time = fields.time();
    return LocalDateTime(fields.date().year(), fields.date().month(), fields.date().day(), time.hour(), time.minute(),
                         time.second(), time.msec(), 0, utc);
}

QTime LocalDateTime::time() const
{
    return QTime(hour(), minute(), second(), millisecond());
}

int LocalDateTime::hour() const
{
    return int(m_microsecondOfDay / (3600 * kMicrosPerSecond));
}

int LocalDateTime::minute() const
{
    // Dividing gives whole minutes since midnight and the remainder drops the full hours: 581
    // minutes is 9 hours and 41 minutes. The smaller units work in the same way.
    return int((m_microsecondOfDay / (60 * kMicrosPerSecond)) % 60);
}

int LocalDateTime::second() const
{
    return int((m_microsecondOfDay / kMicrosPerSecond) % 60);
}

int LocalDateTime::millisecond() const
{
    return int((m_microsecondOfDay / kMicrosPerMilli) % 1000);
}

int LocalDateTime::microsecond() const
{
    return int(m_microsecondOfDay % kMicrosPerMilli);
}

qint64 LocalDateTime::microsecondsSinceEpoch() const
{
    // The QDateTime carries whole milliseconds only, so the microsecond part is added after the
    // conversion.
    const QDateTime whole(m_date, time(), m_isUtc ? Qt::UTC : Qt::LocalTime);
    return whole.toMSecsSinceEpoch() * kMicrosPerMilli + microsecond();
}

LocalDateTime LocalDateTime::toLocal() const
{
    return m_isUtc ? fromMicrosecondsSinceEpoch(microsecondsSinceEpoch(), false) : *this;
}

LocalDateTime LocalDateTime::toUtc() const
{
    return m_isUtc ? *this : fromMicrosecondsSinceEpoch(microsecondsSinceEpoch(), true);
}

QDateTime LocalDateTime::toQDateTime() const
{
    return QDateTime(m_date, time(), m_isUtc ? Qt::UTC : Qt::LocalTime);
}

LocalDateTime LocalDateTime::addMicroseconds(qint64 microseconds) const
{
    // A local value is moved as an instant, so a change of the zone's offset on the way counts: 24
    // hours later may show another hour of the day.
    if (!m_isUtc)
        return fromMicrosecondsSinceEpoch(microsecondsSinceEpoch() + microseconds, false);
    // UTC has no gaps: plain calendar arithmetic.
    const qint64 total = m_microsecondOfDay + microseconds;
    // Floor division handles moves to an earlier day. 00:30 minus one hour totals -1,800,000,000,
    // which gives day -1 and 84,600,000,000 microseconds, or 23:30.
    const qint64 days = floorDivide(total, kMicrosPerDay);
    LocalDateTime moved = *this;
    moved.m_date = m_date.addDays(days);
    moved.m_microsecondOfDay = total - days * kMicrosPerDay;
    return moved;
}

int LocalDateTime::compare(const LocalDateTime &a, const LocalDateTime &b)
{
    // Two values of one kind order as their fields do: list sorts compare thousands of
    // records, and a zone lookup per comparison costs more than the whole field comparison.
    if (a.m_isUtc == b.m_isUtc) {
        if (a.m_date != b.m_date)
            return a.m_date < b.m_date ? -1 : 1;
        return a.m_microsecondOfDay < b.m_microsecondOfDay ? -1 : (a.m_microsecondOfDay > b.m_microsecondOfDay ? 1 : 0);
    }
    // With one UTC and one local value the fields do not compare directly, so both are turned into
    // instants.
    const qint64 left = a.microsecondsSinceEpoch();
    const qint64 right = b.microsecondsSinceEpoch();
    return left < right ? -1 : (left > right ? 1 : 0);
}

QString LocalDateTime::toIso8601() const
{
    // Four digits (a sign before negative years) within ±9999, else a sign and six digits.
    const int y = year();
    const bool wide = y < -9999 || y > 9999;
    const QString sign = y < 0 ? QStringLiteral("-") : (wide ? QStringLiteral("+") : QString());
    // The number is padded without its sign, so the zeros come after the sign: -44 gives "-0044"
    // and 12024 gives "+012024".
    const QString yearText = sign + QStringLiteral("%1").arg(y < 0 ? -y : y, wide ? 6 : 4, 10, QLatin1Char('0'));
    QString text = yearText + QLatin1Char('-') + twoDigits(month()) + QLatin1Char('-') + twoDigits(day()) + QLatin1Char('T') +
                   twoDigits(hour()) + QLatin1Char(':') + twoDigits(minute()) + QLatin1Char(':') + twoDigits(second()) +
                   QLatin1Char('.') + QStringLiteral("%1").arg(millisecond(), 3, 10, QLatin1Char('0'));
    if (microsecond() != 0)
        text += QStringLiteral("%1").arg(microsecond(), 3, 10, QLatin1Char('0'));
    if (m_isUtc)
        text += QLatin1Char('Z');
    return text;
}

std::optional<LocalDateTime> LocalDateTime::parseIso8601(const QString &text)
{
    // Each smaller time part is allowed only after the larger one, and a zone only after a time,
    // so "2024-05-17Z" does not match. The year first takes up to six digits and gives some back
    // until month and day fit, so "20240517" splits into 2024, 05 and 17.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[T ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?\s*(Z|z|[+-]\d\d(?::?\d\d)?)?)?$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int year = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    const int day = match.captured(3).toInt();
    const int hour = match.captured(4).isEmpty() ? 0 : match.captured(4).toInt();
    const int minute = match.captured(5).isEmpty() ? 0 : match.captured(5).toInt();
    const int second = match.captured(6).isEmpty() ? 0 : match.captured(6).toInt();
    // Padding on the right and cutting to six digits makes the fraction a count of microseconds:
    // "25" becomes 250000 and "1234567" becomes 123456.
    const QString fraction = (match.captured(7) + QStringLiteral("000000")).left(6);
    const int micros = fraction.toInt();
    // The pattern checks only the number of digits. The ranges are checked here, so 30 February,
    // hour 24 and second 60 give nothing.
    if (!QDate::isValid(year, month, day) || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    LocalDateTime value(year, month, day, hour, minute, second, micros / 1000, micros % 1000, false);
    const QString zone = match.captured(8);
    if (zone.isEmpty())
        return value;
    // The mark must be set before the offset is applied: addMicroseconds then uses calendar
    // arithmetic, not the machine's time zone.
    value.m_isUtc = true;
    if (zone == QLatin1String("Z") || zone == QLatin1String("z"))
        return value;
    // Without sign and colon the three offset forms read alike: "+05:30" and "+0530" both give
    // "0530", while "+05" has no minutes and takes 0.
    QString digits = zone.mid(1);
    digits.remove(QLatin1Char(':'));
    const int offsetHours = digits.left(2).toInt();
    const int offsetMinutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
    if (offsetHours > 23 || offsetMinutes > 59)
        return std::nullopt;
    const qint64 offset = (qint64(offsetHours) * 60 + offsetMinutes) * 60 * kMicrosPerSecond;
    // A positive offset is ahead of UTC and is therefore subtracted: 2024-05-17T01:00+03:00
    // becomes 2024-05-16T22:00 UTC.
    return value.addMicroseconds(zone.startsWith(QLatin1Char('+')) ? -offset : offset);
}

} // namespace quorvalin
