/*
 * Checks where the reporting service gets its figures for each kind of user, what it reads and in
 * which order, and how failures reach the caller. An in-memory roll-up store and two repositories
 * write their reads to one shared log and answer after a delay of virtual time, so tests compare
 * the log as well as the results. The fixture builds a service on these fakes, starts a load and
 * advances the clock until the task ends. The last test puts the reporting controller on top and
 * steps from a good month to one that fails to load.
 */
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/firestore_path_resolver.h"
#include "features/auth/models/app_user.h"
#include "features/reporting/controllers/reporting_controller.h"
#include "features/reporting/models/reporting_period_resolver.h"
#include "features/reporting/services/reporting_service.h"
#include "platform/clock/clock.h"
#include "platform/cloud/cloud_database.h"
#include "platform/errors/state_error.h"
#include "platform/errors/type_error.h"
#include "support/offer_repository_fakes.h"
#include "support/stub_order_repository.h"
#include "support/timed_task.h"
#include "support/virtual_time_test.h"

#include <QCoreApplication>
#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

// finish() advances the clock by the same amount, so one of its steps is enough to wake a read
// that is waiting.
constexpr std::chrono::milliseconds kReportingReadDelay{10};
// Has to agree with the company and module that dependencies() puts in the scope; otherwise the
// store would treat the service's reads as belonging to another collection.
const QString kReportingRollups = QStringLiteral("companies/c1/modular_tank/root/report_rollups");

// Roll-up documents in memory. Every read is written to the shared log when it starts and
// answers after kReportingReadDelay of virtual time, so a test sees which reads were issued
// before any of them ended.
class ReportingServiceRollupStore final : public CloudDatabase {
public:
    explicit ReportingServiceRollupStore(QStringList &log) : m_log(log) {}

    // QMap keeps the ids sorted, so a query returns its documents in id order whatever order a
    // test inserted them in.
    QMap<QString, CloudMap> documents; // by id, in report_rollups

    // The path is taken by value because the coroutine uses it after the wait, when a reference to
    // the caller's string could have gone stale.
    QCoro::Task<CloudDocumentSnapshot> get(QString path, CloudSource) override
    {
        const QString id = path.section(QLatin1Char('/'), -1);
        // Logged ahead of the wait, so the log shows the order in which reads were issued and not
        // the order in which they ended.
        m_log.append(QStringLiteral("get ") + id);
        auto waiting = Clock::instance().sleep(kReportingReadDelay);
        co_await waiting;
        CloudDocumentSnapshot snapshot;
        snapshot.path = path;
        snapshot.id = id;
        // The full path has to match, so an id asked for in another collection doesn't exist. An
        // unknown id is no failure either: the snapshot says so and carries an empty map.
        snapshot.exists = path == kReportingRollups + QLatin1Char('/') + id && documents.contains(id);
        snapshot.data = documents.value(id);
        co_return snapshot;
    }
    QCoro::Task<CloudQuerySnapshot> query(CloudQuery query, CloudSource) override
    {
        // The filters are logged as text in the order the service added them, for example
        // "periodType == month, periodKey >= 2026-01". Tests compare that text, so swapping two
        // filters in the service fails them.
        QStringList filters;
        for (const CloudQuery::Filter &filter : query.filters())
            filters.append(filter.field + QLatin1Char(' ') + CloudQuery::operatorText(filter.op) + QLatin1Char(' ') +
                           filter.value.toText());
        m_log.append(QStringLiteral("query ") + filters.join(QStringLiteral(", ")));
        auto waiting = Clock::instance().sleep(kReportingReadDelay);
        co_await waiting;
        CloudQuerySnapshot snapshot;
        // A query on another collection is logged and takes its time like the rest, but finds
        // nothing.
        if (query.collectionPath() != kReportingRollups)
            co_return snapshot;
        for (auto entry = documents.cbegin(); entry != documents.cend(); ++entry) {
            // Matching looks at the fields inside a document, not at its id. A test that queries
            // must therefore store periodType and periodKey in its documents, as the year test
            // does.
            if (!query.matches(entry.value()))
                continue;
            CloudDocumentSnapshot document;
            document.path = kReportingRollups + QLatin1Char('/') + entry.key();
            document.id = entry.key();
            document.exists = true;
            document.data = entry.value();
            snapshot.documents.push_back(document);
        }
        co_return snapshot;
    }
    // This has no co_await or co_return, so it's a plain function and throws at the call itself,
    // not through the returned task. runTransaction() does the same. A report that tried to write
    // would fail its test.
    QCoro::Task<void> commit(CloudWriteBatch) override { throw CloudException::permissionDenied(QStringLiteral("reports only read")); }
    QCoro::Task<void> runTransaction(TransactionBody) override
    {
        throw CloudException::permissionDenied(QStringLiteral("reports only read"));
    }
    CloudListenerRegistration listen(const QString &, DocumentListener, ErrorListener) override { return {}; }
    CloudListenerRegistration listen(const CloudQuery &, QueryListener, ErrorListener) override { return {}; }
    QCoro::Task<void> probeReachability() override { co_return; }
    QCoro::Task<CloudMap> call(QString, CloudMap) override { co_return CloudMap{}; }

private:
    QStringList &m_log;
};

class ReportingServiceLoggedOffers final : public InMemoryOfferRepository {
public:
    explicit ReportingServiceLoggedOffers(QStringList &log) : m_log(log) {}
    // Overrides the base's answer with an empty list, since these tests are about which calls are
    // made and for whom. The viewer's id goes into the log, or "-" when none is passed, so
    // "getOffers u1" also proves that the user was handed on.
    QCoro::Task<std::vector<Offer>> getOffers(std::optional<AppUser> viewer) override
    {
        m_log.append(QStringLiteral("getOffers ") + (viewer ? viewer->id() : QStringLiteral("-")));
        auto waiting = Clock::instance().sleep(kReportingReadDelay);
        co_await waiting;
        co_return std::vector<Offer>{};
    }

private:
    QStringList &m_log;
};

class ReportingServiceLoggedOrders final : public StubOrderRepository {
public:
    explicit ReportingServiceLoggedOrders(QStringList &log) : m_log(log) {}
    // Works like getOffers() above, with the same delay, so a log holding both lines shows which
    // call was started first.
    QCoro::Task<std::vector<Order>> getOrders(std::optional<AppUser> user) override
    {
        m_log.append(QStringLiteral("getOrders ") + (user ? user->id() : QStringLiteral("-")));
        auto waiting = Clock::instance().sleep(kReportingReadDelay);
        co_await waiting;
        co_return std::vector<Order>{};
    }

private:
    QStringList &m_log;
};

// The id is always "u1" and just the flags vary, so a difference in what is read can come from
// nothing but the flags.
AppUser reportingMember(const AppUserChanges &flags)
{
    return AppUser(QStringLiteral("u1"), QStringLiteral("Deniz"), QStringLiteral("deniz@example.com")).copyWith(flags);
}

// Holds two counts and no other field. Tests run the same map through
// ReportingSummary::fromFirestore() to get the expected summary, so they needn't spell out what
// the absent fields become.
CloudMap reportingRollup(qint64 offersCount, qint64 ordersCount)
{
    return CloudMap{{"offersCount", offersCount}, {"ordersCount", ordersCount}};
}

// The service over in-memory roll-ups and logged repositories, on virtual time.
class ReportingServiceTest : public VirtualTimeTest {
protected:
    // The base set-up comes first because the fakes sleep on the shared clock. A fresh set of
    // fakes per test keeps documents from leaking between tests.
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        database = std::make_shared<ReportingServiceRollupStore>(log);
        offers = std::make_unique<ReportingServiceLoggedOffers>(log);
        orders = std::make_unique<ReportingServiceLoggedOrders>(log);
    }

    // The lambdas capture the fixture and look at its fields when they're called. A test can
    // therefore change the user or connectivityBlocked between two loads, even on a service it has
    // already built.
    ReportingService::Dependencies dependencies()
    {
        ReportingService::Dependencies d;
        d.currentUser = [this] { return user; };
        // The call is logged before it can fail, so a blocked load still leaves "requireAccess" in
        // the log. Being a coroutine, it delivers the exception when the service awaits the task,
        // not at the call.
        d.requireAccess = [this]() -> QCoro::Task<void> {
            log.append(QStringLiteral("requireAccess"));
            if (connectivityBlocked)
                throw FirebaseConnectivityBlockedException();
            co_return;
        };
        d.scope = [this] { return FirestorePathResolver(database, QStringLiteral("c1"), QStringLiteral("modular_tank")); };
        // The service gets plain pointers; the fixture keeps ownership and outlives the services
        // made in a test.
        d.offerRepository = [this]() -> OfferRepository * { return offers.get(); };
        d.orderRepository = [this]() -> OrderRepository * { return orders.get(); };
        return d;
    }

    // Advances virtual time until the task has ended.
    template <typename T> void finish(TimedTask<T> &task)
    {
        // The limit of 100 steps, one second of virtual time, makes a task that never ends fail
        // the test instead of hanging it. Events are processed before the advance so that started
        // work can reach its wait, and after it so that woken work can run on.
        for (int step = 0; step < 100 && !task.finished(); ++step) {
            QCoreApplication::processEvents();
            clock->advance(kReportingReadDelay);
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(task.finished());
    }
    // The service is declared before the task, so it's destroyed after it and stays alive while
    // the load runs. A failed load is reported as a test failure and yields the empty summary;
    // tests that expect a failure drive a TimedTask themselves.
    ReportingSummary summaryOf(const ReportingPeriod &period)
    {
        ReportingService service(dependencies());
        TimedTask<ReportingSummary> loading(service.loadSummary(period));
        finish(loading);
        EXPECT_FALSE(loading.outcome->failure);
        return loading.outcome->value.value_or(ReportingSummary::empty());
    }
    std::vector<ReportingTrendPoint> trendOf(const ReportingPeriod &period)
    {
        ReportingService service(dependencies());
        TimedTask<std::vector<ReportingTrendPoint>> loading(service.loadTrend(period));
        finish(loading);
        EXPECT_FALSE(loading.outcome->failure);
        return loading.outcome->value.value_or(std::vector<ReportingTrendPoint>{});
    }
    // Noon UTC is clear of the 21:00 UTC change of the business day, so the date given is the date
    // resolved.
    static ReportingPeriod periodAt(ReportingPeriodType type, int year, int monthNumber, int day)
    {
        return ReportingPeriodResolver::resolve(LocalDateTime(year, monthNumber, day, 12, 0, 0, 0, 0, true), type);
    }

    // Declared before the fakes, which hold references to it; members are destroyed in reverse
    // order, so it goes after them.
    QStringList log;
    std::optional<AppUser> user;
    bool connectivityBlocked = false;
    std::shared_ptr<ReportingServiceRollupStore> database;
    std::unique_ptr<ReportingServiceLoggedOffers> offers;
    std::unique_ptr<ReportingServiceLoggedOrders> orders;
};

struct ReportingServiceSourceCase {
    const char *name;
    std::optional<AppUserChanges> flags; // nothing: signed out
    // The exact log expected from one load, in order. An empty list means that nothing may be
    // read, not even the access check.
    QStringList summaryReads;
    QStringList trendReads;
};

} // namespace

TEST_F(ReportingServiceTest, TheUsersFlagsAloneChooseWhatIsRead)
{
    // Six months ending with the one shown: from March 2026 the trend goes back to October 2025,
    // across the turn of the year.
    const QStringList rollupTrend = {QStringLiteral("requireAccess"),     QStringLiteral("get month_2025-10"),
                                     QStringLiteral("get month_2025-11"), QStringLiteral("get month_2025-12"),
                                     QStringLiteral("get month_2026-01"), QStringLiteral("get month_2026-02"),
                                     QStringLiteral("get month_2026-03")};
    const QStringList rollupSummary = {QStringLiteral("requireAccess"), QStringLiteral("get month_2026-03")};
    const QStringList deviceOrders = {QStringLiteral("getOrders u1")};
    // The same reads serve both the summary and the trend. The six points come from a single fetch
    // of the lists, where the roll-up path issues one get per month.
    const QStringList deviceQuotesThenOrders = {QStringLiteral("getOffers u1"), QStringLiteral("getOrders u1")};
    // The flags are weighed against each other: creating quotes alone reads quotes and orders, but
    // together with approving orders it reads orders alone. Seeing all records is enough for the
    // roll-ups, with or without the financial flag.
    const std::vector<ReportingServiceSourceCase> cases = {
        {"manager", AppUserChanges{.isManager = true}, rollupSummary, rollupTrend},
        {"root", AppUserChanges{.isRoot = true}, rollupSummary, rollupTrend},
        {"view all and financial", AppUserChanges{.viewAllRecords = true, .viewFinancialRecords = true}, rollupSummary, rollupTrend},
        {"view all only", AppUserChanges{.viewAllRecords = true}, rollupSummary, rollupTrend},
        {"operations and sales", AppUserChanges{.createQuotes = true, .approveOrders = true}, deviceOrders, deviceOrders},
        {"production stages", AppUserChanges{.enterProductionStages = true}, deviceOrders, deviceOrders},
        {"sales only", AppUserChanges{.createQuotes = true}, deviceQuotesThenOrders, deviceQuotesThenOrders},
        {"orders only", AppUserChanges{.createOrders = true}, deviceQuotesThenOrders, deviceQuotesThenOrders},
        {"no flags", AppUserChanges{}, {}, {}},
        {"signed out", std::nullopt, {}, {}},
    };
    database->documents.insert(QStringLiteral("month_2026-03"), reportingRollup(4, 2));
    const ReportingPeriod march = periodAt(ReportingPeriodType::Month, 2026, 3, 10);
    for (const ReportingServiceSourceCase &row : cases) {
        SCOPED_TRACE(row.name);
        user = row.flags ? std::optional<AppUser>(reportingMember(*row.flags)) : std::nullopt;
        // The log is compared as a whole, so it has to be emptied before each load; otherwise the
        // reads of the previous row would be counted in.
        log.clear();
        const ReportingSummary summary = summaryOf(march);
        EXPECT_EQ(log, row.summaryReads);
        log.clear();
        const std::vector<ReportingTrendPoint> trend = trendOf(march);
        EXPECT_EQ(log, row.trendReads);
        if (row.summaryReads.isEmpty()) {
            EXPECT_EQ(summary, ReportingSummary::empty());
            EXPECT_TRUE(trend.empty());
        } else {
            // The repositories return nothing, yet the trend still has a point for each of its six
            // periods.
            EXPECT_EQ(trend.size(), 6u);
        }
        if (row.summaryReads == rollupSummary) {
            EXPECT_EQ(summary, ReportingSummary::fromFirestore(reportingRollup(4, 2)));
        }
    }
}

TEST_F(ReportingServiceTest, AYearIsOneQueryOfItsMonthsAndMissingMonthsCountAsEmpty)
{
    user = reportingMember({.isManager = true});
    // The two documents with counts of 100 are decoys: this one lies a month before the year and
    // week_2026-W10 is of another type. Either slipping into the result would push the totals far
    // beyond 7 and 3.
    database->documents.insert(QStringLiteral("month_2025-12"), reportingRollup(100, 100));
    database->documents.insert(QStringLiteral("month_2026-02"), reportingRollup(3, 1));
    database->documents.insert(QStringLiteral("month_2026-11"), reportingRollup(4, 2));
    database->documents.insert(QStringLiteral("week_2026-W10"), reportingRollup(100, 100));
    for (const QString &id : {QStringLiteral("month_2025-12"), QStringLiteral("month_2026-02"), QStringLiteral("month_2026-11")}) {
        database->documents[id].insert(QStringLiteral("periodType"), QStringLiteral("month"));
        // Drops the six characters of "month_", so month_2026-02 gets the key 2026-02, which the
        // query compares as text.
        database->documents[id].insert(QStringLiteral("periodKey"), id.mid(6));
    }
    database->documents[QStringLiteral("week_2026-W10")].insert(QStringLiteral("periodType"), QStringLiteral("week"));
    database->documents[QStringLiteral("week_2026-W10")].insert(QStringLiteral("periodKey"), QStringLiteral("2026-W10"));

    const ReportingSummary year = summaryOf(periodAt(ReportingPeriodType::Year, 2026, 6, 1));
    EXPECT_EQ(log, (QStringList{QStringLiteral("requireAccess"),
                                QStringLiteral("query periodType == month, periodKey >= 2026-01, periodKey <= 2026-12")}));
    // Index 0 is January, so February is months[1] and November months[10]. The other ten stay
    // empty, which is what the service has to assume for months without a document. The counts
    // then come to 3 + 4 = 7 quotes and 1 + 2 = 3 orders.
    std::vector<ReportingSummary> months(12, ReportingSummary::empty());
    months[1] = ReportingSummary::fromFirestore(database->documents.value(QStringLiteral("month_2026-02")));
    months[10] = ReportingSummary::fromFirestore(database->documents.value(QStringLiteral("month_2026-11")));
    EXPECT_EQ(year, ReportingSummary::combined(months));
    EXPECT_EQ(year.offers.count, 7);
    EXPECT_EQ(year.orders.count, 3);
}

TEST_F(ReportingServiceTest, ACustomRangeQueriesTheMonthsItOverlaps)
{
    user = reportingMember({.viewAllRecords = true});
    // The range is widened to whole months: 31 January to 1 February is two days but asks for both
    // months. The last row gives its dates in reverse and still has to query from March to May,
    // lower key first.
    const struct {
        QDate start;
        QDate end;
        const char *query;
    } cases[] = {
        {QDate(2026, 1, 1), QDate(2026, 1, 31), "query periodType == month, periodKey >= 2026-01, periodKey <= 2026-01"},
        {QDate(2026, 1, 31), QDate(2026, 2, 1), "query periodType == month, periodKey >= 2026-01, periodKey <= 2026-02"},
        {QDate(2026, 5, 2), QDate(2026, 3, 15), "query periodType == month, periodKey >= 2026-03, periodKey <= 2026-05"},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.query);
        log.clear();
        const ReportingPeriod range = ReportingPeriodResolver::resolveCustomRange(row.start, row.end);
        summaryOf(range);
        EXPECT_EQ(log, (QStringList{QStringLiteral("requireAccess"), QString::fromUtf8(row.query)}));
        log.clear();
        // The empty log below shows that this is settled before the access check, not by reading
        // and finding nothing.
        EXPECT_TRUE(trendOf(range).empty()) << "a custom period has no trend";
        EXPECT_TRUE(log.isEmpty());
    }
}

TEST_F(ReportingServiceTest, AWeeksTrendReadsItsSixWeeksTogetherOldestFirst)
{
    user = reportingMember({.isManager = true});
    database->documents.insert(QStringLiteral("week_2026-W07"), reportingRollup(2, 1));
    const ReportingPeriod week = periodAt(ReportingPeriodType::Week, 2026, 3, 4);
    // The expected ids below are counted back from this week, so there's no point in going on if
    // the date resolves to another one.
    ASSERT_EQ(week.key(), QStringLiteral("2026-W10"));
    ReportingService service(dependencies());
    TimedTask<std::vector<ReportingTrendPoint>> loading(service.loadTrend(week));
    // Lets the load run as far as it can without moving the clock. No read can have answered yet,
    // so reads issued one after the other would show up as a single get.
    QCoreApplication::processEvents();
    // All six gets are out before the first has answered.
    EXPECT_EQ(log, (QStringList{QStringLiteral("requireAccess"), QStringLiteral("get week_2026-W05"), QStringLiteral("get week_2026-W06"),
                                QStringLiteral("get week_2026-W07"), QStringLiteral("get week_2026-W08"),
                                QStringLiteral("get week_2026-W09"), QStringLiteral("get week_2026-W10")}));
    clock->advance(kReportingReadDelay);
    finish(loading);
    ASSERT_FALSE(loading.outcome->failure);
    const std::vector<ReportingTrendPoint> &trend = *loading.outcome->value;
    ASSERT_EQ(trend.size(), 6u);
    QStringList keys;
    for (const ReportingTrendPoint &point : trend)
        keys.append(point.period.key());
    EXPECT_EQ(keys, (QStringList{"2026-W05", "2026-W06", "2026-W07", "2026-W08", "2026-W09", "2026-W10"}));
    // Oldest first, so index 2 is W07, the one stored week. Index 3 is W08, which has no document
    // and takes its place as an empty summary instead of being left out.
    EXPECT_EQ(trend[2].summary, ReportingSummary::fromFirestore(reportingRollup(2, 1)));
    EXPECT_EQ(trend[3].summary, ReportingSummary::empty());
}

TEST_F(ReportingServiceTest, DeviceSourcesFetchQuotesBeforeOrdersOneAfterTheOther)
{
    user = reportingMember({.createQuotes = true});
    ReportingService service(dependencies());
    TimedTask<ReportingSummary> loading(service.loadSummary(periodAt(ReportingPeriodType::Month, 2026, 3, 10)));
    // The clock hasn't moved, so the quotes are still on their way. Fetching both lists at once
    // would already have logged getOrders here.
    EXPECT_EQ(log, QStringList{QStringLiteral("getOffers u1")}) << "orders wait for the quotes";
    finish(loading);
    EXPECT_EQ(log, (QStringList{QStringLiteral("getOffers u1"), QStringLiteral("getOrders u1")}));
}

TEST_F(ReportingServiceTest, FailuresOfTheChecksAndOfTheDocumentsReachTheCaller)
{
    user = reportingMember({.isManager = true});
    ReportingService service(dependencies());
    const ReportingPeriod march = periodAt(ReportingPeriodType::Month, 2026, 3, 10);

    // Set after the service was built, which works because requireAccess reads the flag at each
    // call.
    connectivityBlocked = true;
    TimedTask<ReportingSummary> blocked(service.loadSummary(march));
    finish(blocked);
    EXPECT_TRUE(blocked.outcome->failure);
    EXPECT_THROW(std::rethrow_exception(blocked.outcome->failure), FirebaseConnectivityBlockedException);
    EXPECT_EQ(log, QStringList{QStringLiteral("requireAccess")}) << "nothing is read past a failed check";

    connectivityBlocked = false;
    // The count is text, not a number. Even though it reads as 12 it isn't converted: the load
    // ends with a TypeError.
    database->documents.insert(QStringLiteral("month_2026-03"), CloudMap{{"offersCount", "12"}});
    TimedTask<ReportingSummary> textual(service.loadSummary(march));
    finish(textual);
    // Fatal, because rethrowing an empty exception pointer is undefined behaviour.
    ASSERT_TRUE(textual.outcome->failure);
    EXPECT_THROW(std::rethrow_exception(textual.outcome->failure), TypeError);
    // March is the last of the trend's six months and the other five have no document. One
    // unreadable month fails the whole trend; it isn't passed off as an empty point.
    TimedTask<std::vector<ReportingTrendPoint>> textualTrend(service.loadTrend(march));
    finish(textualTrend);
    ASSERT_TRUE(textualTrend.outcome->failure);
    EXPECT_THROW(std::rethrow_exception(textualTrend.outcome->failure), TypeError);
}

TEST_F(ReportingServiceTest, OnlyWeeksAndMonthsHaveADocumentId)
{
    // 1 January 2026 is a Thursday, so by ISO counting its week is already week 1 of 2026.
    EXPECT_EQ(ReportingService::rollupDocumentId(periodAt(ReportingPeriodType::Week, 2026, 1, 1)), QStringLiteral("week_2026-W01"));
    EXPECT_EQ(ReportingService::rollupDocumentId(periodAt(ReportingPeriodType::Month, 2026, 1, 1)), QStringLiteral("month_2026-01"));
    for (const ReportingPeriod &period :
         {periodAt(ReportingPeriodType::Year, 2026, 1, 1), ReportingPeriodResolver::resolveCustomRange(QDate(2026, 1, 1), QDate(2026, 1, 2))}) {
        try {
            ReportingService::rollupDocumentId(period);
            // Reached only when no exception was thrown, so a period that wrongly gets an id fails
            // here by name.
            ADD_FAILURE() << "no id for " << period.key().toStdString();
        } catch (const StateError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("Year and custom periods use combined month rollups."));
        }
    }
}

// The controller over the real service: a failed load keeps the figures it had, shown only
// under their own period.
TEST_F(ReportingServiceTest, AFailedPeriodStepKeepsTheEarlierFiguresUnderTheirOwnPeriod)
{
    user = reportingMember({.isManager = true});
    // The controller takes its first period from the clock, so this has to be set before it's
    // constructed. 10 March makes 2026-03 the active key.
    clock->setNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC));
    database->documents.insert(QStringLiteral("month_2026-03"), reportingRollup(5, 2));
    // April is in no trend of March.
    database->documents.insert(QStringLiteral("month_2026-04"), CloudMap{{"ordersCount", "three"}});
    ReportingController::Dependencies d;
    d.service = dependencies();
    std::vector<std::exception_ptr> unexpected;
    // Collects failures instead of letting them pass unseen: stepping to another period hands the
    // test no task whose outcome it could inspect.
    d.onUnexpectedFailure = [&unexpected](std::exception_ptr failure) { unexpected.push_back(failure); };
    ReportingController controller(std::move(d));
    ASSERT_EQ(controller.activePeriodKey(), QStringLiteral("2026-03"));
    TimedTask<void> loading(controller.loadSummary());
    finish(loading);
    ASSERT_TRUE(controller.shownSummary());
    EXPECT_EQ(*controller.shownSummary(), ReportingSummary::fromFirestore(reportingRollup(5, 2)));

    controller.goToNextPeriod();
    // Waits for both signs of the end, loading finished and a failure reported, as either could
    // come first. The limit of 20 steps keeps a load that never settles from looping forever; the
    // checks after it then fail.
    for (int step = 0; step < 20 && (controller.isLoading() || unexpected.empty()); ++step) {
        clock->advance(kReportingReadDelay);
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(controller.isLoading());
    ASSERT_EQ(unexpected.size(), 1u);
    EXPECT_THROW(std::rethrow_exception(unexpected.front()), TypeError);
    EXPECT_EQ(controller.activePeriodKey(), QStringLiteral("2026-04"));
    EXPECT_EQ(controller.shownSummary(), std::nullopt) << "March's figures never show under April";
    EXPECT_TRUE(controller.shownTrend().empty());
    // summary() still holds March's figures from the last good load, while shownSummary() is empty
    // because the active period is now April. The failure has hidden the earlier figures, not
    // erased them.
    ASSERT_TRUE(controller.summary());
    EXPECT_EQ(*controller.summary(), ReportingSummary::fromFirestore(reportingRollup(5, 2)));
}
