#pragma once

#include "features/reporting/models/reporting_period.h"
#include "features/reporting/models/reporting_summary.h"
#include "features/reporting/models/reporting_trend_point.h"

#include <QCoroTask>

#include <vector>

namespace quorvalin {

// Loads the figures of one period, and the trend of it and the five periods before it, along the
// source the signed-in user's flags choose (ReportingAccessPolicy): the company's roll-up
// documents, the orders the user may see (production and delivery only), or the quotes and
// orders the user may see. Holds no state.
class ReportingService {
public:
    // What the service reads; empty members take the process-wide ones.
    struct Dependencies {
        Dependencies() {}
    };

    explicit ReportingService(Dependencies dependencies = Dependencies());

    QCoro::Task<ReportingSummary> loadSummary(ReportingPeriod period) const;
    // Oldest first; empty for a custom period or without access.
    QCoro::Task<std::vector<ReportingTrendPoint>> loadTrend(ReportingPeriod period) const;

private:
    Dependencies m_dependencies;
};

} // namespace quorvalin
