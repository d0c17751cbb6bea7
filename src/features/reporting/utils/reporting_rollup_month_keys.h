#pragma once

#include "features/reporting/models/reporting_period.h"

#include <QStringList>

namespace quorvalin {

namespace ReportingRollupMonthKeys {

// The month keys ("YYYY-MM") whose month roll-ups make up the period: none for a week, the key
// of a month, the twelve of a year, every month a custom range overlaps.
QStringList overlapping(const ReportingPeriod &period);

} // namespace ReportingRollupMonthKeys

} // namespace quorvalin
