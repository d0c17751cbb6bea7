#pragma once

#include "features/reporting/models/reporting_period.h"
#include "features/reporting/models/reporting_summary.h"

namespace quorvalin {

// One period of a trend with its figures; a trend lists them oldest first.
struct ReportingTrendPoint {
    ReportingPeriod period;
    ReportingSummary summary;

    bool operator==(const ReportingTrendPoint &other) const = default;
};

} // namespace quorvalin
