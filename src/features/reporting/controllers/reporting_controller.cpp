/*
 * Holds the chosen reporting period and the summary and trend loaded for it. Changing the period
 * announces it first and then starts a detached load, while a tab opening runs the same load
 * through the guarded operation. Every load takes a number from a shared counter, and its result
 * is published only if that number is still the newest. Stored figures carry the key of their
 * period, so they are shown only while that period is active. A change of company, or of a member
 * detail that matters, discards them and makes running loads stale.
 */
#include "features/reporting/controllers/reporting_controller.h"

#include "core/services/company_context.h"
#include "core/utils/detached_task.h"
#include "features/async_feedback/services/guarded_operation.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/reporting/models/reporting_period_resolver.h"
#include "platform/clock/clock.h"
#include "platform/errors/attempt.h"

#include <QQuickItem>

#include <utility>

namespace quorvalin {

namespace {

// What of a member the figures depend on: who it is and every flag the access and money rules
// read (the root test reads the e-mail). A profile change of anything else keeps the figures.
QString reportingMemberIdentity(const std::optional<AppUser> &user)
{
    // No member gives an empty text, which no signed-in member can match because theirs holds at
    // least two line breaks.
    if (!user)
        return {};
    // Each flag has a fixed place in the text. A member who is only a manager ends in 010000000,
    // so gaining or losing one right changes exactly one digit.
    const bool flags[] = {user->isRoot(),        user->isManager(),     user->viewAllRecords(),
                          user->viewFinancialRecords(), user->createQuotes(), user->createOrders(),
                          user->approveOrders(), user->enterProductionStages(), user->enterAssemblyAndDelivery()};
    QString identity = user->id() + QLatin1Char('\n') + user->email() + QLatin1Char('\n');
    for (const bool flag : flags)
        identity += flag ? QLatin1Char('1') : QLatin1Char('0');
    return identity;
}

ReportingService::Dependencies reportingServiceDependencies(ReportingService::Dependencies service, AuthController *auth)
{
    // A currentUser supplied by the caller wins. Without one, the given controller is read at each
    // call, so the service follows later sign-ins.
    if (!service.currentUser && auth)
        service.currentUser = [auth] { return auth->currentUser(); };
    return service;
}

} // namespace

// m_service is built from m_dependencies, so m_dependencies must stay declared before it in the
// class.
ReportingController::ReportingController(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_dependencies(std::move(dependencies)),
      m_service(reportingServiceDependencies(m_dependencies.service, m_dependencies.auth))
{
    // Recorded at construction, so that the first currentUserChanged is compared with the member
    // already signed in.
    m_memberIdentity = reportingMemberIdentity(auth().currentUser());
    connect(&auth(), &AuthController::currentUserChanged, this, &ReportingController::followMember);
    connect(&companyContext(), &CompanyContext::changed, this, &ReportingController::clearFigures);
}

ReportingController::~ReportingController() = default;

AuthController &ReportingController::auth() const
{
    return m_dependencies.auth ? *m_dependencies.auth : AuthController::instance();
}

CompanyContext &ReportingController::companyContext() const
{
    return m_dependencies.companyContext ? *m_dependencies.companyContext : CompanyContext::instance();
}

// The period is worked out on first use and then kept. It does not move on with the clock; only
// setActivePeriod replaces it.
const ReportingPeriod &ReportingController::activePeriod() const
{
    if (!m_activePeriod)
        m_activePeriod = currentPeriodOf(m_periodType);
    return *m_activePeriod;
}

ReportingPeriod ReportingController::currentPeriodOf(ReportingPeriodType type) const
{
    return ReportingPeriodResolver::resolve(
        LocalDateTime::fromMicrosecondsSinceEpoch(Clock::instance().nowMicrosecondsSinceEpoch(), true), type);
}

void ReportingController::setActivePeriod(ReportingPeriod period)
{
    m_activePeriod = std::move(period);
    emit activePeriodChanged();
    // The stored figures have not changed, but the new period's key may no longer match theirs, so
    // what is shown can.
    emit shownFiguresChanged();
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
    // A mismatch hides the figures without dropping them. With March loaded and April chosen,
    // nothing is shown until April arrives; going back to March before that shows its figures
    // again at once.
    if (!m_summary || m_summaryPeriodKey != activePeriod().key())
        return std::nullopt;
    return m_summary;
}

std::vector<ReportingTrendPoint> ReportingController::shownTrend() const
{
    if (m_trendPeriodKey != activePeriod().key())
        return {};
    return m_trend;
}

QCoro::Task<ReportingSummary> ReportingController::loadSummaryOf(ReportingPeriod period) const
{
    // A loader given in the dependencies replaces the service's own.
    return m_dependencies.loadSummary ? m_dependencies.loadSummary(std::move(period)) : m_service.loadSummary(std::move(period));
}

QCoro::Task<std::vector<ReportingTrendPoint>> ReportingController::loadTrendOf(ReportingPeriod period) const
{
    return m_dependencies.loadTrend ? m_dependencies.loadTrend(std::move(period)) : m_service.loadTrend(std::move(period));
}

QCoro::Task<void> ReportingController::loadSummary()
{
    // Copied, because the active period can change during the waits and the results must be filed
    // under the period they were loaded for.
    const ReportingPeriod period = activePeriod();
    // If load 4 starts while load 3 is waiting, the counter stands at 4 and load 3 publishes
    // nothing when it ends.
    const int request = ++m_requestCounter;
    m_isLoading = true;
    // Both loads run at once; both are awaited before anything is published or passed on.
    auto summaryLoading = attempt(loadSummaryOf(period));
    // attempt() keeps a failure as a value, so a failed summary does not leave this load
    // unawaited.
    auto trendLoading = attempt(loadTrendOf(period));
    const Attempt<ReportingSummary> summary = co_await summaryLoading;
    const Attempt<std::vector<ReportingTrendPoint>> trend = co_await trendLoading;
    // When both fail, the summary's failure is the one passed on.
    const std::exception_ptr failure = summary.failure ? summary.failure : trend.failure;
    // A newer load, or a change of member or company, owns the state now.
    if (request == m_requestCounter) {
        // One failure is enough to publish neither part, so the summary and the trend stored here
        // come from the same load. The earlier figures stay.
        if (!failure) {
            m_summary = *summary.value;
            m_summaryPeriodKey = period.key();
            emit summaryChanged();
            m_trend = *trend.value;
            m_trendPeriodKey = period.key();
            emit trendChanged();
            emit shownFiguresChanged();
        }
        m_isLoading = false;
    }
    // A superseded load still reports its failure to whoever awaits it.
    if (failure)
        std::rethrow_exception(failure);
}

void ReportingController::loadForTab(QQuickItem *)
{
    // The item passed in is not used; the load depends only on the controller's state.
    DetachedTask::start(runTabLoad());
}

QCoro::Task<void> ReportingController::runTabLoad()
{
    // The operation's end is not reported through the busy state: the load clears it itself,
    // and only when it is still the newest.
    auto running = GuardedOperation::run<void>([this] { return loadSummary(); },
                                               [this](bool busy) {
                                                   if (busy)
                                                       m_isLoading = true;
                                               });
    co_await running;
}

void ReportingController::startUnguarded()
{
    if (m_dependencies.onUnexpectedFailure)
        DetachedTask::start(loadSummary(), m_dependencies.onUnexpectedFailure);
    else
        DetachedTask::start(loadSummary());
}

void ReportingController::setPeriodType(ReportingPeriodType type)
{
    // Choosing the type already active neither resets the period nor loads again.
    if (type == m_periodType)
        return;
    m_periodType = type;
    emit periodTypeChanged();
    setActivePeriod(currentPeriodOf(type));
    startUnguarded();
}

void ReportingController::goToPreviousPeriod()
{
    // A custom range has no neighbouring period to step to.
    if (m_periodType == ReportingPeriodType::Custom)
        return;
    setActivePeriod(ReportingPeriodResolver::previous(activePeriod()));
    startUnguarded();
}

void ReportingController::goToNextPeriod()
{
    if (m_periodType == ReportingPeriodType::Custom)
        return;
    setActivePeriod(ReportingPeriodResolver::next(activePeriod()));
    startUnguarded();
}

void ReportingController::goToCurrentPeriod()
{
    if (m_periodType == ReportingPeriodType::Custom)
        return;
    // Resolved from the clock again, and reloaded even when the period was already the current
    // one.
    setActivePeriod(currentPeriodOf(m_periodType));
    startUnguarded();
}

void ReportingController::setCustomRange(QDate startLocal, QDate endLocal)
{
    // The type is set directly, since setPeriodType() would resolve a period from the clock and
    // start a load of its own. There is no early return for an unchanged range, so applying it
    // twice loads twice.
    if (m_periodType != ReportingPeriodType::Custom) {
        m_periodType = ReportingPeriodType::Custom;
        emit periodTypeChanged();
    }
    setActivePeriod(ReportingPeriodResolver::resolveCustomRange(startLocal, endLocal));
    startUnguarded();
}

void ReportingController::followMember()
{
    const QString identity = reportingMemberIdentity(auth().currentUser());
    // The signal also comes for profile changes that do not affect the figures; those must not
    // empty the report.
    if (identity == m_memberIdentity)
        return;
    m_memberIdentity = identity;
    clearFigures();
}

void ReportingController::clearFigures()
{
    // Raising the counter makes every running load stale, so figures fetched for the former member
    // or company cannot appear afterwards.
    ++m_requestCounter;
    m_summary.reset();
    m_summaryPeriodKey.clear();
    m_trend.clear();
    m_trendPeriodKey.clear();
    // A stale load no longer clears the busy state, so it has to be cleared here. No new load is
    // started.
    m_isLoading = false;
    emit summaryChanged();
    emit trendChanged();
    emit shownFiguresChanged();
}

} // namespace quorvalin
