#include "features/reporting/services/reporting_service.h"

namespace quorvalin {

ReportingService::ReportingService(Dependencies dependencies) : m_dependencies(std::move(dependencies)) {}

QCoro::Task<ReportingSummary> ReportingService::loadSummary(ReportingPeriod) const
{
    co_return ReportingSummary::empty();
}

QCoro::Task<std::vector<ReportingTrendPoint>> ReportingService::loadTrend(ReportingPeriod) const
{
    co_return std::vector<ReportingTrendPoint>{};
}

} // namespace quorvalin
