/*
 * Turns instants and calendar dates into date keys and back, and does day arithmetic on keys. Keys
 * coming in are read by dateOfKey, which throws a FormatError for text it cannot read, and keys
 * going out are written by keyOf, so a loosely written key leaves in canonical form. Instants pass
 * through businessDateOf first, while toDateKey and dateKeyFromCalendarDate take the value's own
 * fields unshifted, so the two routes can name different days for one instant.
 */
#include "features/assembly_plan/utils/assembly_plan_date_codec.h"

#include "platform/errors/format_error.h"

#include <QRegularExpression>

namespace quorvalin::AssemblyPlanDateCodec {

namespace {

// The business calendar runs three hours ahead of UTC, without daylight saving.
constexpr qint64 kBusinessOffsetMicros = 3LL * 3600 * 1000 * 1000;

FormatError invalidDateKey(const QString &key)
{
    return FormatError(QStringLiteral("Invalid assembly plan date key: ") + key);
}

// The date a key names, with carry: month 13 is January of the next year, day 0 the last day of
// the month before.
QDate dateOfKey(const QString &key)
{
    // At most nine digits keep the month arithmetic below well inside qint64 and the year inside
    // int. A minus sign cannot reach the pattern, as the split removes it.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?\d{1,9}\s*$)"));
    const QStringList parts = key.split(QLatin1Char('-'));
    if (parts.size() != 3)
        throw invalidDateKey(key);
    qint64 values[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (!number.match(parts.at(i)).hasMatch())
            throw invalidDateKey(key);
        values[i] = parts.at(i).trimmed().toLongLong();
    }
    const qint64 monthIndex = values[0] * 12 + (values[1] - 1);
    // Rounds down where plain division would round towards zero: "0000-00-15" has month index -1,
    // hence year -1 and month 12. "2024-13-01" has 24300, hence year 2025 and month 1.
    const qint64 year = monthIndex >= 0 ? monthIndex / 12 : -((-monthIndex + 11) / 12);
    const int month = int(monthIndex - year * 12) + 1;
    // QDate has no year 0, so a key whose month lands there is refused below.
    const QDate first(int(year), month, 1);
    // Counting on from the first of the month carries the days: "2024-02-30" becomes 1 March 2024.
    const QDate date = first.isValid() ? first.addDays(values[2] - 1) : QDate();
    if (!date.isValid())
        throw invalidDateKey(key);
    return date;
}

QString keyOf(const QDate &date)
{
    // Written digit by digit for the years of four digits: the plan makes keys for every entry
    // of every shown day.
    const int year = date.year();
    if (year >= 0 && year <= 9999) {
        const int month = date.month();
        const int day = date.day();
        const char16_t digits[10] = {
            char16_t(u'0' + year / 1000),     char16_t(u'0' + year / 100 % 10), char16_t(u'0' + year / 10 % 10),
            char16_t(u'0' + year % 10),       u'-',                             char16_t(u'0' + month / 10),
            char16_t(u'0' + month % 10),      u'-',                             char16_t(u'0' + day / 10),
            char16_t(u'0' + day % 10),
        };
        return QString(reinterpret_cast<const QChar *>(digits), 10);
    }
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

// The business day of an instant.
QDate businessDateOf(const LocalDateTime &instant)
{
    // 20:59 UTC on 11 March is still 11 March, 21:00 UTC is already 12 March. The conversion to
    // UTC must come first, or date() would read shifted local fields.
    return instant.toUtc().addMicroseconds(kBusinessOffsetMicros).date();
}

} // namespace

QString dateKeyFromUtc(const LocalDateTime &instant)
{
    return keyOf(businessDateOf(instant));
}

std::optional<QString> dateKeyFromAssemblyDate(const std::optional<LocalDateTime> &instant)
{
    if (!instant)
        return std::nullopt;
    return dateKeyFromUtc(*instant);
}

QString toDateKey(const LocalDateTime &value)
{
    return keyOf(value.date());
}

QString toDateKey(const QDate &date)
{
    return keyOf(date);
}

QString dateKeyFromCalendarDate(const LocalDateTime &value)
{
    return toDateKey(value);
}

LocalDateTime calendarDateFromDateKey(const QString &key)
{
    const QDate date = dateOfKey(key);
    return LocalDateTime(date.year(), date.month(), date.day(), 0, 0, 0, 0, 0, true);
}

LocalDateTime fromDateKey(const QString &key)
{
    const QDate date = dateOfKey(key);
    return LocalDateTime(date.year(), date.month(), date.day());
}

QString addDaysToDateKey(const QString &key, int days)
{
    return keyOf(dateOfKey(key).addDays(days));
}

QStringList dateKeysBetween(const QString &startKey, const QString &endKey)
{
    const QDate start = dateOfKey(startKey);
    const QDate end = dateOfKey(endKey);
    QStringList keys;
    // Compares dates, not the texts passed in, so keys without leading zeros still give the right
    // range.
    for (QDate day = start; day <= end; day = day.addDays(1))
        keys.append(keyOf(day));
    return keys;
}

int dayOffset(const QString &fromKey, const QString &toKey)
{
    // Negative when toKey is the earlier day.
    return int(dateOfKey(fromKey).daysTo(dateOfKey(toKey)));
}

LocalDateTime storageUtcFromDateKey(const QString &key)
{
    // The reverse of dateKeyFromUtc: "2024-03-12" gives 21:00 UTC on 11 March, which maps back to
    // the same key.
    return calendarDateFromDateKey(key).addMicroseconds(-kBusinessOffsetMicros);
}

LocalDateTime storageUtcFromAssemblyDate(const LocalDateTime &instant)
{
    return storageUtcFromDateKey(dateKeyFromUtc(instant));
}

bool isWeekendDateKey(const QString &key)
{
    return dateOfKey(key).dayOfWeek() >= Qt::Saturday;
}

QString formatAssemblyDate(const LocalDateTime &instant, const QString &languageCode)
{
    const QDate date = businessDateOf(instant);
    const QString day = QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
    const QString month = QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
    const QString year = QString::number(date.year());
    // Only the bare code matches; "en_US" gets the day-first form.
    if (languageCode == QLatin1String("en"))
        return month + QLatin1Char('/') + day + QLatin1Char('/') + year;
    return day + QLatin1Char('.') + month + QLatin1Char('.') + year;
}

} // namespace quorvalin::AssemblyPlanDateCodec
