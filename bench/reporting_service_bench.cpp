// A custom report range of 2020 to 2099 read by a manager: one query for its 960 month roll-ups
// on the embedded cloud (as a signed-in member), each decoded and all combined, as the service
// does on the UI thread.
#include "core/firebase/firestore_path_resolver.h"
#include "features/auth/models/app_user.h"
#include "features/reporting/models/reporting_period_resolver.h"
#include "features/reporting/services/reporting_service.h"
#include "platform/cloud/auth/auth_account_store.h"
#include "platform/cloud/auth/auth_secrets.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/embedded/embedded_cloud_backend.h"

#include <QCoroTask>
#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace quorvalin;

namespace {

const QString kReportingBenchRollups = QStringLiteral("companies/c1/modular_tank/root/report_rollups");

// A month's roll-up with fixed sums whose cost parts add up: 812,000 + 91,000 + 64,000 + 22,000 =
// 989,000. The key pads the month to two digits, so March 2020 becomes 2020-03. The quote count
// runs from 41 in January to 52 in December and is never zero, which the check in
// reportingBenchLoads relies on.
CloudMap reportingBenchMonth(int year, int month)
{
    const QString key = QStringLiteral("%1-%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
    return CloudMap{
        {"periodType", "month"},     {"periodKey", key},          {"offersCount", 40 + month}, {"offersTotalVolumeM3", 310.5},
        {"offersStainlessCount", 12}, {"offersStainlessVolumeM3", 96.0}, {"ordersCount", 18},   {"ordersTotalVolumeM3", 142.25},
        {"offersConverted", 15},     {"materialCostTry", 812000.0}, {"productionLaborCostTry", 91000.0},
        {"assemblyLaborCostTry", 64000.0}, {"shippingCostTry", 22000.0}, {"totalCostTry", 989000.0},
        {"revenueExclVatTry", 1450000.0}, {"revenueWithCostExclVatTry", 1300000.0}, {"ordersApproved", 16},
        {"ordersApprovedWithCost", 14}, {"ordersProducedCount", 11}, {"ordersDeliveredCount", 9},
        {"updatedAt", CloudTimestamp(1767225600000000)},
    };
}

// An embedded cloud in a temporary directory, filled by its administrator and then read as a
// signed-in member. Members are destroyed in reverse order, so directory has to stay first: its
// files are removed after the stores that use them are released.
struct ReportingBenchCloud {
    QTemporaryDir directory;
    std::shared_ptr<EmbeddedCloudBackend> backend;
    std::shared_ptr<CloudDatabase> database;
    std::unique_ptr<AuthAccountStore> accounts;

    ReportingBenchCloud()
    {
        backend = QCoro::waitFor(EmbeddedCloudBackend::open(directory.filePath(QStringLiteral("cloud.sqlite")),
                                                            directory.filePath(QStringLiteral("cloud-secret.key"))));
        auto admin = backend->administrator();
        accounts = std::make_unique<AuthAccountStore>(directory.filePath(QStringLiteral("cloud.sqlite")), PasswordHasher::minimumLimits());
        const QString token = QStringLiteral("reporting bench session token");
        const AuthUser member = QCoro::waitFor(
            accounts->createAccount(QStringLiteral("reports@example.com"), QStringLiteral("password"), AuthSecrets::tokenDigest(token), 0));
        CloudWriteBatch seed;
        // Ties the account to company c1, under which the roll-ups are stored; the uid is known
        // only once the account is made.
        seed.set(QStringLiteral("global_users/") + member.uid, {{"companyId", "c1"}, {"isActive", true}});
        QCoro::waitFor(admin->commit(seed));
        // Weeks beside the months, as the writer leaves them: the query must pass them by.
        CloudWriteBatch batch;
        for (int year = 2020; year <= 2099; ++year) {
            for (int month = 1; month <= 12; ++month) {
                batch.set(kReportingBenchRollups + QStringLiteral("/month_%1-%2").arg(year).arg(month, 2, 10, QLatin1Char('0')),
                          reportingBenchMonth(year, month));
                // Months 3, 6, 9 and 12 add weeks 12, 24, 36 and 48, so 320 week documents lie
                // among the 960 months.
                if (month % 3 == 0)
                    batch.set(kReportingBenchRollups + QStringLiteral("/week_%1-W%2").arg(year).arg(month * 4, 2, 10, QLatin1Char('0')),
                              CloudMap{{"periodType", "week"}, {"offersCount", 3}});
                // One month adds at most two writes, so the batch is committed as soon as fewer
                // than two places are left.
                if (batch.writes().size() + 2 > std::size_t(CloudWriteBatch::kMaxWrites)) {
                    QCoro::waitFor(admin->commit(batch));
                    batch = CloudWriteBatch();
                }
            }
        }
        QCoro::waitFor(admin->commit(batch));
        // The connection presents the plain token whose digest was stored with the account, so
        // queries run as that member and not as the administrator.
        database = backend->connect([token] { return CloudCredentials{token}; });
    }
};

// State and service are references used across each co_await, so the caller has to keep both alive
// until the task ends, as the waitFor call below does.
QCoro::Task<void> reportingBenchLoads(benchmark::State &state, const ReportingService &service, ReportingPeriod range)
{
    for (auto _ : state) {
        auto loading = service.loadSummary(range);
        const ReportingSummary summary = co_await loading;
        // A query that matched nothing would be quick and look like a good result, so it is
        // reported as an error.
        if (summary.offers.count == 0)
            state.SkipWithError("no months were read");
        benchmark::DoNotOptimize(summary);
    }
}

void BM_ReportingCustomRangeOf960Months(benchmark::State &state)
{
    ReportingBenchCloud cloud;
    ReportingService::Dependencies d;
    d.currentUser = [] {
        return std::optional<AppUser>(
            AppUser(QStringLiteral("u1"), QStringLiteral("Deniz"), QStringLiteral("deniz@example.com")).copyWith({.isManager = true}));
    };
    d.requireAccess = []() -> QCoro::Task<void> { co_return; };
    std::shared_ptr<CloudDatabase> database = cloud.database;
    d.scope = [database] { return FirestorePathResolver(database, QStringLiteral("c1"), QStringLiteral("modular_tank")); };
    const ReportingService service(std::move(d));
    // The range starts on the first day of a month and ends on the last day of one, which makes 80
    // years of 12 whole months.
    const ReportingPeriod range = ReportingPeriodResolver::resolveCustomRange(QDate(2020, 1, 1), QDate(2099, 12, 31));
    QCoro::waitFor(reportingBenchLoads(state, service, range));
}
BENCHMARK(BM_ReportingCustomRangeOf960Months)->Unit(benchmark::kMillisecond);

} // namespace
