// A merge into a member record that holds a map of thousands of keys, judged by a rule that checks
// the map keeps its stored value (as the member-record rule checks the keys a member may not
// change). The commit holds the database's single writer: every other company's write waits.
#include "platform/cloud/auth/auth_account_store.h"
#include "platform/cloud/auth/auth_secrets.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/embedded/embedded_cloud_backend.h"
#include "platform/cloud/server/cloud_server_module.h"

#include <QCoroTask>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <optional>

using namespace quorvalin;

namespace {

const QString kLargeMapMember = QStringLiteral("companies/c1/members/m1");
const QString kGrants = QStringLiteral("grants");

// Distinct keys in a scrambled order, as a map filled over time holds them.
CloudMap grantsOf(int keys)
{
    CloudMap grants;
    grants.reserve(keys);
    for (int i = 0; i < keys; ++i)
        grants.appendUnchecked(QStringLiteral("g%1").arg(qint64(i) * 7919 % keys, 6, 10, QLatin1Char('0')), i);
    return grants;
}

std::shared_ptr<CloudServerModule> grantsKeptModule()
{
    auto module = std::make_shared<CloudServerModule>();
    module->addRule(QStringLiteral("companies/*/members/*"), [](const CloudRuleRequest &request, CloudRuleContext &) {
        return request.operation != CloudRuleRequest::Operation::Update || request.keepsField(kGrants);
    });
    return module;
}

// A member of company c1 whose record holds "name", "note" and a map of `keys` grants.
struct LargeMapEngine {
    QTemporaryDir directory;
    std::shared_ptr<EmbeddedCloudBackend> backend;
    std::shared_ptr<CloudDatabase> database;
    std::unique_ptr<AuthAccountStore> accounts;

    explicit LargeMapEngine(int keys)
    {
        const QString file = directory.filePath(QStringLiteral("cloud.sqlite"));
        backend = QCoro::waitFor(EmbeddedCloudBackend::open(file, directory.filePath(QStringLiteral("cloud-secret.key")), grantsKeptModule()));
        accounts = std::make_unique<AuthAccountStore>(file, PasswordHasher::minimumLimits());
        const QString token = QStringLiteral("large map bench session");
        const AuthUser member = QCoro::waitFor(
            accounts->createAccount(QStringLiteral("grants@example.com"), QStringLiteral("password"), AuthSecrets::tokenDigest(token), 0));
        CloudWriteBatch seed;
        seed.set(QStringLiteral("global_users/") + member.uid, {{"companyId", "c1"}, {"isActive", true}});
        seed.set(kLargeMapMember, {{"name", "Ayşe Yılmaz"}, {kGrants, grantsOf(keys)}, {"note", 0}});
        QCoro::waitFor(backend->administrator()->commit(seed));
        database = backend->connect([token] { return CloudCredentials{token}; });
    }
};

// Failures end the run with an error instead of escaping the coroutine.
QCoro::Task<void> mergeRounds(benchmark::State &state, CloudDatabase &database, std::optional<CloudMap> grants)
{
    int round = 0;
    for (auto _ : state) {
        CloudMap change{{"note", ++round}};
        if (grants)
            change.insert(kGrants, *grants);
        auto merging = database.merge(kLargeMapMember, change);
        try {
            co_await merging;
        } catch (const CloudException &error) {
            state.SkipWithError(error.code().toStdString().c_str());
            co_return;
        }
    }
}

// The merge leaves the map alone: the rule compares the stored map with itself.
void BM_MergeBesideLargeMapRuleComparesIt(benchmark::State &state)
{
    LargeMapEngine engine(int(state.range(0)));
    QCoro::waitFor(mergeRounds(state, *engine.database, std::nullopt));
}

// The merge sends the whole map again, unchanged: the maps are merged key by key and the rule
// compares two maps built apart.
void BM_MergeResendingLargeMapRuleComparesIt(benchmark::State &state)
{
    LargeMapEngine engine(int(state.range(0)));
    QCoro::waitFor(mergeRounds(state, *engine.database, grantsOf(int(state.range(0)))));
}

// 19,997 keys: with "name", "grants" and "note" the record holds the 20,000 fields a document may.
BENCHMARK(BM_MergeBesideLargeMapRuleComparesIt)->Arg(5000)->Arg(19997)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeResendingLargeMapRuleComparesIt)->Arg(5000)->Arg(19997)->Unit(benchmark::kMillisecond);

} // namespace
