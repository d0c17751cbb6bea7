#pragma once

#include "features/reporting/models/reporting_period.h"

#include <QString>

namespace quorvalin {

namespace ReportingChartFormatter {

// The short x-axis text of a period in the interface language: "W07" ("H07", "KW07"), "Mar",
// or the key.
QString periodLabel(const ReportingPeriod &period);

} // namespace ReportingChartFormatter

} // namespace quorvalin
