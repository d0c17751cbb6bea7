/*
 * Loads the report summary of a period, and the trend that leads up to it, by the route the user's
 * access allows. Users of company roll-ups get stored documents: weeks and months are read
 * directly, other periods are combined from month documents. Other users with access get figures
 * computed here from the orders, and for some also the quotes, that the repositories return for
 * them. Without access, or when no route applies, the result is empty rather than an error.
 */
#include "features/reporting/services/reporting_service.h"

#include "core/app/app_repository_registry.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/firestore_scope.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/offers/repositories/offer_repository.h"
#include "features/orders/repositories/order_repository.h"
#include "features/reporting/models/reporting_period_resolver.h"
#include "features/reporting/services/reporting_scoped_aggregator.h"
#include "features/reporting/utils/reporting_access_policy.h"
#include "features/reporting/utils/reporting_rollup_month_keys.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_query.h"
#include "platform/errors/attempt.h"
#include "platform/errors/state_error.h"

#include <QHash>

#include <algorithm>
#include <exception>
#include <utility>

namespace quorvalin {

namespace {

constexpr int kReportingTrendLength = 6;

// The period and the five before it, oldest first.
std::vector<ReportingPeriod> reportingTrendPeriods(const ReportingPeriod &period)
{
    // Built backwards from the newest, as each step needs the period after it: for March the list
    // grows March, February and so on to October, and the reversal makes it October to March.
    std::vector<ReportingPeriod> periods{period};
    while (int(periods.size()) < kReportingTrendLength)
        periods.push_back(ReportingPeriodResolver::previous(periods.back()));
    std::reverse(periods.begin(), periods.end());
    return periods;
}

// Each period paired with its summary, the summaries in the periods' order.
std::vector<ReportingTrendPoint> reportingTrendOf(const std::vector<ReportingPeriod> &periods,
                                                  const std::vector<ReportingSummary> &summaries)
{
    std::vector<ReportingTrendPoint> trend;
    trend.reserve(periods.size());
    // Stops at the shorter list, so neither index can run past its end.
    for (size_t i = 0; i < periods.size() && i < summaries.size(); ++i)
        trend.push_back(ReportingTrendPoint{periods[i], summaries[i]});
    return trend;
}

} // namespace

// Fills in just the dependencies left unset, each on its own, so a caller may replace one and keep
// the standard source for the others. After this the five callables are set, and the methods call
// them without testing.
ReportingService::ReportingService(Dependencies dependencies) : m_dependencies(std::move(dependencies))
{
    if (!m_dependencies.currentUser)
        m_dependencies.currentUser = [] { return AuthController::instance().currentUser(); };
    if (!m_dependencies.requireAccess)
        m_dependencies.requireAccess = &FirebaseConnectivityGuard::requireAccess;
    if (!m_dependencies.scope)
        m_dependencies.scope = &FirestoreScope::active;
    if (!m_dependencies.offerRepository)
        m_dependencies.offerRepository = &AppRepositoryRegistry::offerRepository;
    if (!m_dependencies.orderRepository)
        m_dependencies.orderRepository = &AppRepositoryRegistry::orderRepository;
}

// Only weeks and months have a document of their own; a year or custom period throws, so callers
// must branch on the type first, as loadCompanySummary does. The month prefix is also spelled out
// in loadCombinedMonths and has to change together with this one.
QString ReportingService::rollupDocumentId(const ReportingPeriod &period)
{
    switch (period.type()) {
    case ReportingPeriodType::Week:
        return QStringLiteral("week_") + period.key();
    case ReportingPeriodType::Month:
        return QStringLiteral("month_") + period.key();
    case ReportingPeriodType::Year:
    case ReportingPeriodType::Custom:
        break;
    }
    throw StateError(kCombinedPeriodsMessage);
}

std::optional<AppUser> ReportingService::currentUser() const
{
    return m_dependencies.currentUser();
}

QCoro::Task<ReportingSummary> ReportingService::loadSummary(ReportingPeriod period) const
{
    // The user is read once, so the choice of route and the repository calls after an await
    // concern the same user even if the sign-in changes meanwhile.
    const std::optional<AppUser> user = currentUser();
    if (!ReportingAccessPolicy::canAccessReporting(user))
        co_return ReportingSummary::empty();
    // The routes are tried in order and the first that matches decides, so moving one changes the
    // result for a user who fits several.
    if (ReportingAccessPolicy::usesCompanyRollups(user)) {
        // Awaited before the read is started, so a failed check ends the load without touching the
        // database.
        auto checking = m_dependencies.requireAccess();
        co_await checking;
        auto loading = loadCompanySummary(period);
        const ReportingSummary summary = co_await loading;
        co_return summary;
    }
    if (ReportingAccessPolicy::usesOpsClientAggregation(user)) {
        // This route asks for orders only, and the summary carries production and delivery figures
        // without the quote and order counts.
        auto fetching = m_dependencies.orderRepository()->getOrders(user);
        const std::vector<Order> orders = co_await fetching;
        co_return ReportingScopedAggregator::aggregateProductionDeliveryOnly(orders, period);
    }
    if (ReportingAccessPolicy::usesScopedAggregation(user)) {
        // The orders are requested after the quotes have arrived; if the quotes fail, the orders
        // are not fetched.
        auto fetchingQuotes = m_dependencies.offerRepository()->getOffers(user);
        const std::vector<Offer> quotes = co_await fetchingQuotes;
        auto fetchingOrders = m_dependencies.orderRepository()->getOrders(user);
        const std::vector<Order> orders = co_await fetchingOrders;
        co_return ReportingScopedAggregator::aggregate(quotes, orders, period);
    }
    co_return ReportingSummary::empty();
}

// Follows the same routes as loadSummary, in the same order, so that the trend's last point rests
// on the same source as the summary of that period. Custom periods give an empty trend.
QCoro::Task<std::vector<ReportingTrendPoint>> ReportingService::loadTrend(ReportingPeriod period) const
{
    const std::optional<AppUser> user = currentUser();
    if (!ReportingAccessPolicy::canAccessReporting(user) || period.type() == ReportingPeriodType::Custom)
        co_return std::vector<ReportingTrendPoint>{};
    const std::vector<ReportingPeriod> periods = reportingTrendPeriods(period);
    if (ReportingAccessPolicy::usesCompanyRollups(user)) {
        auto checking = m_dependencies.requireAccess();
        co_await checking;
        auto loading = loadCompanyTrend(periods);
        const std::vector<ReportingTrendPoint> trend = co_await loading;
        co_return trend;
    }
    if (ReportingAccessPolicy::usesOpsClientAggregation(user)) {
        auto fetching = m_dependencies.orderRepository()->getOrders(user);
        const std::vector<Order> orders = co_await fetching;
        // One pass over the records for all six periods.
        co_return reportingTrendOf(periods, ReportingScopedAggregator::aggregateEach({}, orders, periods, false));
    }
    if (ReportingAccessPolicy::usesScopedAggregation(user)) {
        auto fetchingQuotes = m_dependencies.offerRepository()->getOffers(user);
        const std::vector<Offer> quotes = co_await fetchingQuotes;
        auto fetchingOrders = m_dependencies.orderRepository()->getOrders(user);
        const std::vector<Order> orders = co_await fetchingOrders;
        co_return reportingTrendOf(periods, ReportingScopedAggregator::aggregateEach(quotes, orders, periods));
    }
    co_return std::vector<ReportingTrendPoint>{};
}

// Week and month have a stored roll-up. Year and custom periods do not, so the month roll-ups for
// the keys returned are combined, each taken whole.
QCoro::Task<ReportingSummary> ReportingService::loadCompanySummary(ReportingPeriod period) const
{
    if (period.type() == ReportingPeriodType::Week || period.type() == ReportingPeriodType::Month) {
        auto loading = loadRollup(rollupDocumentId(period));
        const ReportingSummary summary = co_await loading;
        co_return summary;
    }
    auto combining = loadCombinedMonths(ReportingRollupMonthKeys::overlapping(period));
    const ReportingSummary summary = co_await combining;
    co_return summary;
}

// A roll-up that does not exist gives an empty summary, not a failure; a failed read still throws.
QCoro::Task<ReportingSummary> ReportingService::loadRollup(QString documentId) const
{
    const FirestorePathResolver scope = m_dependencies.scope();
    auto reading = scope.database()->get(scope.reportRollupsCollection() + QLatin1Char('/') + documentId);
    const CloudDocumentSnapshot snapshot = co_await reading;
    if (!snapshot.exists)
        co_return ReportingSummary::empty();
    co_return ReportingSummary::fromFirestore(snapshot.data);
}

// The keys must be in ascending text order, because the first and last serve as the bounds of the
// query. With them out of order, months outside those bounds would be missing from the result and
// count as empty.
QCoro::Task<ReportingSummary> ReportingService::loadCombinedMonths(QStringList monthKeys) const
{
    if (monthKeys.isEmpty())
        co_return ReportingSummary::empty();
    // One query for the whole range: a get per month would be a loop of single reads.
    const FirestorePathResolver scope = m_dependencies.scope();
    const CloudQuery months = CloudQuery(scope.reportRollupsCollection())
                                  .where(QStringLiteral("periodType"), CloudFilterOperator::Equal, QStringLiteral("month"))
                                  .where(QStringLiteral("periodKey"), CloudFilterOperator::GreaterOrEqual, monthKeys.first())
                                  .where(QStringLiteral("periodKey"), CloudFilterOperator::LessOrEqual, monthKeys.last());
    auto querying = scope.database()->query(months);
    const CloudQuerySnapshot snapshot = co_await querying;
    // Holds pointers into snapshot.documents, so the snapshot must stay alive and unchanged while
    // the map is used.
    QHash<QString, const CloudDocumentSnapshot *> byId;
    for (const CloudDocumentSnapshot &document : snapshot.documents)
        byId.insert(document.id, &document);
    std::vector<ReportingSummary> summaries;
    summaries.reserve(monthKeys.size());
    // Walks the keys asked for, not the documents found: a month without a document adds an empty
    // summary, and a returned document whose key is not in the list is left out.
    for (const QString &key : monthKeys) {
        const CloudDocumentSnapshot *document = byId.value(QStringLiteral("month_") + key);
        summaries.push_back(document ? ReportingSummary::fromFirestore(document->data) : ReportingSummary::empty());
    }
    co_return ReportingSummary::combined(summaries);
}

// Gives the whole trend or fails: once a read has failed, the points gathered are dropped and the
// failure is thrown.
QCoro::Task<std::vector<ReportingTrendPoint>> ReportingService::loadCompanyTrend(std::vector<ReportingPeriod> periods) const
{
    // Started together, then awaited in turn; every read is awaited before a failure is passed on.
    std::vector<QCoro::Task<Attempt<ReportingSummary>>> reads;
    reads.reserve(periods.size());
    // A task starts running when it is created, so this loop sets the reads going side by side.
    // The attempt wrapper turns a failure into a value, which lets the loop below go on to the
    // remaining reads instead of leaving at the first throw.
    for (const ReportingPeriod &period : periods)
        reads.push_back(attempt(loadCompanySummary(period)));
    std::vector<ReportingTrendPoint> trend;
    trend.reserve(periods.size());
    std::exception_ptr firstFailure;
    std::size_t index = 0;
    for (QCoro::Task<Attempt<ReportingSummary>> &reading : reads) {
        const Attempt<ReportingSummary> read = co_await reading;
        // Keeps the failure of the earliest period in the list, which need not be the one that
        // happened first.
        if (read.failure && !firstFailure)
            firstFailure = read.failure;
        if (!read.failure)
            trend.push_back(ReportingTrendPoint{periods[index], *read.value});
        // Advances after a failed read too, so each later summary is still paired with its own
        // period.
        ++index;
    }
    if (firstFailure)
        std::rethrow_exception(firstFailure);
    co_return trend;
}

} // namespace quorvalin
