/*
 * Tests whether record instants fall in a period while avoiding zone conversions. The window
 * prepares each bound once, with its UTC value, its local fields and whether the zone's offset is
 * steady around it. UTC and offset instants are compared by microseconds; local ones by calendar
 * fields, with a conversion only near a bound whose offset changes.
 */
#include "features/reporting/utils/reporting_instant_window.h"

#include <QTime>

namespace quorvalin {

namespace {

constexpr qint64 kReportingMicrosPerMilli = 1000;
constexpr qint64 kReportingMicrosPerDay = 24LL * 3600 * 1000 * 1000;
// Wider than any zone's change of offset (Samoa skipped a whole day), so that local fields
// further apart than this order like their instants.
constexpr qint64 kReportingSafeMicros = 2 * kReportingMicrosPerDay;

qint64 microsecondOfDay(const LocalDateTime &value)
{
    return qint64(value.time().msecsSinceStartOfDay()) * kReportingMicrosPerMilli + value.microsecond();
}

// How far the local clock runs ahead of UTC at the instant.
qint64 localOffsetAt(const LocalDateTime &utc)
{
    const LocalDateTime fields = utc.toLocal();
    // Reading the local fields back as if they were UTC makes the difference to the real instant
    // the offset: at UTC+3, 12:00 UTC reads 15:00, which gives three hours.
    const LocalDateTime asUtc(fields.year(), fields.month(), fields.day(), fields.hour(), fields.minute(), fields.second(),
                              fields.millisecond(), fields.microsecond(), true);
    return asUtc.microsecondsSinceEpoch() - utc.microsecondsSinceEpoch();
}

} // namespace

ReportingInstantWindow::Instant::Instant(const LocalDateTime &value)
    : m_local(!value.isUtc()), m_date(value.date()), m_microsecondOfDay(microsecondOfDay(value)), m_localValue(&value)
{
    // A local value is left unconverted here; exactMicroseconds converts it if a comparison needs
    // it.
    if (!m_local)
        m_utcMicroseconds = value.microsecondsSinceEpoch();
}

ReportingInstantWindow::Instant::Instant(const QDateTime &value)
    : m_valid(value.isValid()), m_local(value.timeSpec() == Qt::LocalTime), m_dateTime(&value)
{
    if (!m_valid)
        return;
    // contains dereferences the UTC value of a non-local instant without a check, so it must be
    // set here.
    if (!m_local) {
        m_utcMicroseconds = value.toMSecsSinceEpoch() * kReportingMicrosPerMilli;
        return;
    }
    m_date = value.date();
    m_microsecondOfDay = qint64(value.time().msecsSinceStartOfDay()) * kReportingMicrosPerMilli;
}

qint64 ReportingInstantWindow::Instant::exactMicroseconds() const
{
    // The result is kept, so an instant tested against several windows is converted at most once.
    if (!m_utcMicroseconds)
        m_utcMicroseconds = m_localValue ? m_localValue->microsecondsSinceEpoch()
                                         : m_dateTime->toMSecsSinceEpoch() * kReportingMicrosPerMilli;
    return *m_utcMicroseconds;
}

ReportingInstantWindow::ReportingInstantWindow(const ReportingPeriod &period)
    : m_start(boundOf(period.start().toUtc())), m_end(boundOf(period.end().toUtc()))
{
}

ReportingInstantWindow::Bound ReportingInstantWindow::boundOf(const LocalDateTime &utc)
{
    const LocalDateTime local = utc.toLocal();
    const qint64 offset = localOffsetAt(utc);
    const bool steady = localOffsetAt(utc.addMicroseconds(-kReportingSafeMicros)) == offset &&
                        localOffsetAt(utc.addMicroseconds(kReportingSafeMicros)) == offset;
    return Bound{utc.microsecondsSinceEpoch(), local.date(), microsecondOfDay(local), steady};
}

int ReportingInstantWindow::compareLocal(const Instant &instant, const Bound &bound)
{
    const qint64 days = bound.localDate.daysTo(instant.m_date);
    // Far apart in days: no need to compute the microseconds (nor risk their overflow).
    if (days > 3)
        return 1;
    if (days < -3)
        return -1;
    // The signed distance between the local fields: 23:00 on the day before a midnight bound gives
    // -24 h + 23 h = -1 h, so the instant lies before it.
    const qint64 apart = days * kReportingMicrosPerDay + instant.m_microsecondOfDay - bound.localMicrosecondOfDay;
    if (bound.steadyOffset || apart >= kReportingSafeMicros || apart <= -kReportingSafeMicros)
        return apart < 0 ? -1 : (apart > 0 ? 1 : 0);
    // Close to a change of offset a local time can be repeated or skipped, so the order of the
    // fields proves nothing and the real instants decide.
    const qint64 exact = instant.exactMicroseconds();
    return exact < bound.utcMicroseconds ? -1 : (exact > bound.utcMicroseconds ? 1 : 0);
}

bool ReportingInstantWindow::contains(const Instant &instant) const
{
    if (!instant.m_valid)
        return false;
    if (!instant.m_local)
        return m_start.utcMicroseconds <= *instant.m_utcMicroseconds && *instant.m_utcMicroseconds < m_end.utcMicroseconds;
    // The end is exclusive, so an instant on the boundary of two adjoining periods counts only in
    // the later one.
    return compareLocal(instant, m_start) >= 0 && compareLocal(instant, m_end) < 0;
}

} // namespace quorvalin
