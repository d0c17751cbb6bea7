#pragma once

#include "common/utils/local_date_time.h"
#include "features/reporting/models/reporting_period.h"

#include <QDate>
#include <QDateTime>

#include <optional>

namespace quorvalin {

// Whether record instants lie in a period (start ≤ t < end, as instants). Aggregations test
// thousands of local-time records, and a zone conversion per record costs more than the whole
// pass: a local instant is compared by its calendar fields with the bounds' local fields. Fields
// two days or more from a bound order like their instants; nearer ones too, unless the zone's
// offset changes within two days of that bound, when they are converted.
class ReportingInstantWindow {
public:
    // One record's instant, read once for tests against several windows. Refers to the value it
    // was made from, which must outlive it.
    class Instant {
    public:
        explicit Instant(const LocalDateTime &value);
        // An invalid date time is in no window.
        explicit Instant(const QDateTime &value);

    private:
        friend class ReportingInstantWindow;

        qint64 exactMicroseconds() const;

        bool m_valid = true;
        bool m_local = false;
        // Known at once for a UTC (or offset) value, else on the first conversion.
        mutable std::optional<qint64> m_utcMicroseconds;
        QDate m_date;
        qint64 m_microsecondOfDay = 0;
        const LocalDateTime *m_localValue = nullptr;
        const QDateTime *m_dateTime = nullptr;
    };

    explicit ReportingInstantWindow(const ReportingPeriod &period);

    bool contains(const Instant &instant) const;
    bool contains(const LocalDateTime &instant) const { return contains(Instant(instant)); }
    bool contains(const QDateTime &instant) const { return contains(Instant(instant)); }

private:
    struct Bound {
        qint64 utcMicroseconds = 0;
        QDate localDate;
        qint64 localMicrosecondOfDay = 0;
        // The zone's offset is the same two days before, at and two days after the bound.
        bool steadyOffset = true;
    };

    static Bound boundOf(const LocalDateTime &utc);
    // Negative, zero or positive as a local instant lies before, at or after the bound.
    static int compareLocal(const Instant &instant, const Bound &bound);

    Bound m_start;
    Bound m_end;
};

} // namespace quorvalin
