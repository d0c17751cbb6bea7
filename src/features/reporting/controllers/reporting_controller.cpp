#include "features/reporting/controllers/reporting_controller.h"

#include "features/reporting/models/reporting_period_resolver.h"
#include "platform/clock/clock.h"

namespace quorvalin {

ReportingController::ReportingController(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_dependencies(std::move(dependencies))
{
}

ReportingController::~ReportingController() = default;

const ReportingPeriod &ReportingController::activePeriod() const
{
    if (!m_activePeriod)
        m_activePeriod = ReportingPeriodResolver::resolve(
            LocalDateTime::fromMicrosecondsSinceEpoch(Clock::instance().nowMicrosecondsSinceEpoch(), true), m_periodType);
    return *m_activePeriod;
}

void ReportingController::setSelectedDisplayCurrency(PriceCurrency currency)
{
    if (currency == m_selectedDisplayCurrency)
        return;
    m_selectedDisplayCurrency = currency;
    emit selectedDisplayCurrencyChanged();
}

std::optional<ReportingSummary> ReportingController::shownSummary() const
{
    return m_summary;
}

std::vector<ReportingTrendPoint> ReportingController::shownTrend() const
{
    return m_trend;
}

QCoro::Task<void> ReportingController::loadSummary()
{
    co_return;
}

void ReportingController::setPeriodType(ReportingPeriodType) {}
void ReportingController::goToPreviousPeriod() {}
void ReportingController::goToNextPeriod() {}
void ReportingController::goToCurrentPeriod() {}
void ReportingController::setCustomRange(QDate, QDate) {}

} // namespace quorvalin
