#pragma once

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QTime>
#include <QtGlobal>

#include <optional>

namespace quorvalin {

// A calendar date and wall-clock time as a record holds it, to the microsecond, marked UTC when
// it came from a UTC source. Records keep the calendar fields as they were taken (local time
// for everything the system stamps itself), so a stored text reads back to the same fields on
// any machine. QDateTime keeps only milliseconds, which stored forms outgrow.
class LocalDateTime {
public:
    // 1970-01-01T00:00:00.000, local.
    LocalDateTime() = default;
    LocalDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
                  int microsecond = 0, bool isUtc = false);

    // The current local time of the process clock (Clock::instance()).
    static LocalDateTime now();
    // The instant in local calendar fields, or in UTC ones when isUtc.
    static LocalDateTime fromMicrosecondsSinceEpoch(qint64 microseconds, bool isUtc = false);
    // Keeps the calendar fields as given; UTC when the value's spec is UTC, local otherwise
    // (an offset or zone is turned into local time first).
    static LocalDateTime fromQDateTime(const QDateTime &value);

    // "2024-05-17T09:41:07.250": three fraction digits, three more only for a non-zero
    // microsecond part, "Z" only for a UTC value.
    QString toIso8601() const;
    // Reads "YYYY-MM-DD" (or "YYYYMMDD"; a signed year of up to six digits), optionally followed by "T" or a blank and "HH:MM", ":SS" and a fraction
    // of any length (digits beyond microseconds are cut off), then optionally "Z" or an offset
    // "±HH:MM", "±HHMM" or "±HH". A value with a zone reads as UTC; one without as local.
    // Nothing for anything else, out-of-range fields included.
    static std::optional<LocalDateTime> parseIso8601(const QString &text);

    const QDate &date() const { return m_date; }
    // Hours, minutes, seconds and milliseconds.
    QTime time() const;
    int year() const { return m_date.year(); }
    int month() const { return m_date.month(); }
    int day() const { return m_date.day(); }
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    // The microseconds within the millisecond, 0 to 999.
    int microsecond() const;
    bool isUtc() const { return m_isUtc; }

    // The instant: local fields are read in the machine's time zone.
    qint64 microsecondsSinceEpoch() const;
    LocalDateTime toLocal() const;
    LocalDateTime toUtc() const;
    // Milliseconds only; Qt::UTC or Qt::LocalTime.
    QDateTime toQDateTime() const;
    LocalDateTime addMicroseconds(qint64 microseconds) const;

    // By instant: negative, zero or positive.
    static int compare(const LocalDateTime &a, const LocalDateTime &b);
    bool isBefore(const LocalDateTime &other) const { return compare(*this, other) < 0; }
    bool isAfter(const LocalDateTime &other) const { return compare(*this, other) > 0; }

    // The same calendar fields and the same UTC mark.
    bool operator==(const LocalDateTime &other) const = default;

private:
    QDate m_date = QDate(1970, 1, 1);
    qint64 m_microsecondOfDay = 0;
    bool m_isUtc = false;
};

} // namespace quorvalin

Q_DECLARE_METATYPE(quorvalin::LocalDateTime)
