#pragma once

#include "common/utils/local_date_time.h"
#include "features/reporting/models/reporting_period.h"
#include "features/reporting/models/reporting_period_type.h"

#include <QDate>

namespace quorvalin {

// Finds report periods in the business calendar: a fixed UTC+3 offset, no daylight saving. All
// arithmetic is on plain calendar dates; the machine's time zone plays no part.
namespace ReportingPeriodResolver {

// The period of the type that holds the instant; for Custom the default range (from the first
// day of the month two months back to the instant's business day).
ReportingPeriod resolve(const LocalDateTime &instant, ReportingPeriodType type);
// The calendar date of an instant in the business calendar.
QDate businessDateOf(const LocalDateTime &instant);
// Only the dates' year, month and day count; swapped when the end lies before the start.
ReportingPeriod resolveCustomRange(const QDate &startLocal, const QDate &endLocal);
// A custom period is returned unchanged.
ReportingPeriod next(const ReportingPeriod &period);
ReportingPeriod previous(const ReportingPeriod &period);

} // namespace ReportingPeriodResolver

} // namespace quorvalin
