#include "features/reporting/models/reporting_summary.h"

namespace quorvalin {

ReportingSummary ReportingSummary::empty()
{
    return {};
}

ReportingSummary ReportingSummary::fromFirestore(const CloudMap &)
{
    return {};
}

bool ReportingSummary::computeHasData(const ReportingSummary &)
{
    return false;
}

ReportingSummary ReportingSummary::combine(const ReportingSummary &) const
{
    return *this;
}

ReportingSummary ReportingSummary::combined(const std::vector<ReportingSummary> &summaries)
{
    return summaries.empty() ? empty() : summaries.front();
}

std::int64_t ReportingSummary::convertedOffersForDisplay() const
{
    return 0;
}

std::int64_t ReportingSummary::unconvertedOffers() const
{
    return 0;
}

bool ReportingSummary::showCostBreakdown() const
{
    return false;
}

bool ReportingSummary::hasProfitabilityData() const
{
    return false;
}

ReportingProfitabilityStats ReportingSummary::displayProfitability() const
{
    return {};
}

bool ReportingSummary::showProfitabilitySection() const
{
    return false;
}

} // namespace quorvalin
