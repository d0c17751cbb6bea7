// The embedded cloud database against the same work done directly on SQLite (documents as JSON
// text in a table keyed by collection and id, the natural way to keep documents in SQLite).
// Both use WAL with synchronous FULL in a temporary folder on the same disk.
#include "platform/cloud/auth/auth_account_store.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/embedded/cloud_value_codec.h"
#include "platform/cloud/auth/auth_secrets.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/embedded/embedded_cloud_backend.h"
#include "platform/cloud/server/cloud_server_module.h"
#include "platform/errors/attempt.h"
#include "support/ui_slice_meter.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

using namespace quorvalin;

namespace {

// Collections of 1,000, 10,000 and 100,000 documents (the benchmarks' argument): a get should
// not grow with the collection.
void collectionSizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(1000)->Arg(10000)->Arg(100000);
}
const QString kOffers = QStringLiteral("companies/c1/modular_tank/root/offers");
const char *const kStatuses[] = {"draft", "sent", "won", "lost", "archived"};

// An offer-like document: texts, numbers, a timestamp, a nested map and an array.
CloudMap offer(int i)
{
    return CloudMap{
        {"id", QStringLiteral("offer-%1").arg(i)},
        {"offerNumber", QStringLiteral("19A%1").arg(i, 6, 16, QLatin1Char('0'))},
        {"status", kStatuses[i % 5]},
        {"customerName", QStringLiteral("Müşteri %1 Su Deposu Ltd. Şti.").arg(i)},
        {"contactName", QStringLiteral("Ayşe Yılmaz")},
        {"phone", "+90 532 000 00 00"},
        {"createdByUserId", QStringLiteral("user-%1").arg(i % 7)},
        {"createdAt", CloudTimestamp(1767225600000000 + qint64(i) * 60000000)},
        {"totalPrice", 125000.5 + i},
        {"unitCount", 1 + i % 3},
        {"discountRate", 2.5},
        {"visibleToUserIds", CloudArray{"user-1", "user-2"}},
        {"tank", CloudMap{{"aFull", 4}, {"bFull", 3}, {"hFull", 2}, {"isStainless", i % 2 == 0}, {"volumeM3", 26.4}}},
        {"notes", "Teslimat Haziran başında; nakliye müşteriye ait."},
    };
}

std::string offerJson(int i)
{
    return offer(i).toJson().dump();
}

// Raw SQLite with the same settings as the engine.
struct RawStore {
    sqlite3 *db = nullptr;
    sqlite3_stmt *get = nullptr;
    sqlite3_stmt *query = nullptr;
    sqlite3_stmt *put = nullptr;

    explicit RawStore(const QString &file)
    {
        sqlite3_open(file.toUtf8().constData(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                         "CREATE TABLE docs (collection TEXT NOT NULL, id TEXT NOT NULL, data TEXT NOT NULL,"
                         " PRIMARY KEY (collection, id)) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "SELECT data FROM docs WHERE collection = ?1 AND id = ?2", -1, &get, nullptr);
        sqlite3_prepare_v2(db,
                           "SELECT id, data FROM docs WHERE collection = ?1 AND json_extract(data, '$.status') = ?2"
                           " ORDER BY json_extract(data, '$.createdAt') DESC, id DESC LIMIT 50",
                           -1, &query, nullptr);
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO docs (collection, id, data) VALUES (?1, ?2, ?3)", -1, &put, nullptr);
    }
    ~RawStore()
    {
        sqlite3_finalize(get);
        sqlite3_finalize(query);
        sqlite3_finalize(put);
        sqlite3_close(db);
    }

    void insert(const std::string &collection, const std::string &id, const std::string &json)
    {
        sqlite3_bind_text(put, 1, collection.data(), int(collection.size()), SQLITE_STATIC);
        sqlite3_bind_text(put, 2, id.data(), int(id.size()), SQLITE_STATIC);
        sqlite3_bind_text(put, 3, json.data(), int(json.size()), SQLITE_STATIC);
        sqlite3_step(put);
        sqlite3_reset(put);
    }

    void fill(int size)
    {
        const std::string collection = kOffers.toStdString();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < size; ++i)
            insert(collection, "o" + std::to_string(i), offerJson(i));
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
};

// The store's own checks (signed in, a member of the company) and a rule shaped as the
// application's are: it looks the member up. The application's rules also check what an offer
// holds, which is theirs to measure, not the store's.
std::shared_ptr<CloudServerModule> memberRules()
{
    auto module = std::make_shared<CloudServerModule>();
    module->addRule(QStringLiteral("companies/*/modular_tank/root/offers/**"), [](const CloudRuleRequest &request, CloudRuleContext &context) {
        return request.caller.uid
            && context.read(QStringLiteral("companies/%1/users/%2").arg(request.segments.value(1), *request.caller.uid)).has_value();
    });
    return module;
}

struct Engine {
    inline static const QString kToken = QStringLiteral("bench session token");
    QTemporaryDir directory;
    std::shared_ptr<EmbeddedCloudBackend> backend;
    std::shared_ptr<CloudDatabase> database;
    std::unique_ptr<AuthAccountStore> accounts;

    explicit Engine(int size)
    {
        backend = QCoro::waitFor(EmbeddedCloudBackend::open(directory.filePath(QStringLiteral("cloud.sqlite")),
                                                            directory.filePath(QStringLiteral("cloud-secret.key")), memberRules()));
        auto admin = backend->administrator();
        // Requests run as a signed-in member of the company, sign-in check and rules included.
        accounts = std::make_unique<AuthAccountStore>(directory.filePath(QStringLiteral("cloud.sqlite")), PasswordHasher::minimumLimits());
        const AuthUser member = QCoro::waitFor(
            accounts->createAccount(QStringLiteral("bench@example.com"), QStringLiteral("password"), AuthSecrets::tokenDigest(kToken), 0));
        CloudWriteBatch seed;
        seed.set(QStringLiteral("global_users/") + member.uid, {{"companyId", "c1"}, {"isActive", true}});
        seed.set(QStringLiteral("companies/c1/users/") + member.uid, {{"email", "bench@example.com"}, {"isActive", true}});
        QCoro::waitFor(admin->commit(seed));
        for (int start = 0; start < size; start += CloudWriteBatch::kMaxWrites) {
            CloudWriteBatch batch;
            for (int i = start; i < start + CloudWriteBatch::kMaxWrites; ++i)
                batch.set(kOffers + QStringLiteral("/o%1").arg(i), offer(i));
            QCoro::waitFor(admin->commit(batch));
        }
        reconnect();
    }

    void reconnect()
    {
        database = backend->connect([token = kToken] { return CloudCredentials{token}; });
    }
};

// The loops run inside one coroutine, awaiting each call as application code does. QCoro's
// waitFor never returns when the awaited task throws: the loop is awaited through attempt(), and
// a failing call ends the benchmark with its error.
void runLoop(benchmark::State &state, QCoro::Task<void> loop)
{
    const Attempt<void> ran = QCoro::waitFor(attempt(std::move(loop)));
    if (!ran.failure)
        return;
    try {
        std::rethrow_exception(ran.failure);
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
}

// Every get reads a document its handle does not hold yet, as the raw side parses every row: a
// handle does not decode again a version it was delivered. After each pass over the collection
// the gets go on through a new handle.
QCoro::Task<void> engineGets(benchmark::State &state, Engine &engine)
{
    const int size = int(state.range(0));
    int i = 0;
    for (auto _ : state) {
        if (i == size) {
            state.PauseTiming();
            engine.reconnect();
            i = 0;
            state.ResumeTiming();
        }
        auto reading = engine.database->get(kOffers + QStringLiteral("/o%1").arg(i++));
        CloudDocumentSnapshot snapshot = co_await reading;
        benchmark::DoNotOptimize(snapshot);
    }
}

QCoro::Task<void> engineQueries(benchmark::State &state, CloudDatabase &database)
{
    int i = 0;
    for (auto _ : state) {
        const CloudQuery query = CloudQuery(kOffers).where(QStringLiteral("status"), CloudFilterOperator::Equal, kStatuses[i++ % 5])
                                     .orderBy(QStringLiteral("createdAt"), true)
                                     .limit(50);
        auto querying = database.query(query);
        CloudQuerySnapshot snapshot = co_await querying;
        if (snapshot.size() != 50)
            state.SkipWithError("wrong result size");
        benchmark::DoNotOptimize(snapshot);
    }
}

QCoro::Task<void> engineBatches(benchmark::State &state, CloudDatabase &database)
{
    const int size = int(state.range(0));
    int round = 0;
    for (auto _ : state) {
        CloudWriteBatch batch;
        for (int i = 0; i < 100; ++i)
            batch.set(kOffers + QStringLiteral("/o%1").arg((round * 100 + i) % size), offer(round * 100 + i));
        auto committing = database.commit(batch);
        co_await committing;
        ++round;
    }
}

void BM_EngineGet(benchmark::State &state)
{
    Engine engine(int(state.range(0)));
    runLoop(state, engineGets(state, engine));
}
BENCHMARK(BM_EngineGet)->Apply(collectionSizes)->Unit(benchmark::kMicrosecond);

void BM_RawSqliteGet(benchmark::State &state)
{
    QTemporaryDir directory;
    RawStore raw(directory.filePath(QStringLiteral("raw.sqlite")));
    raw.fill(int(state.range(0)));
    const std::string collection = kOffers.toStdString();
    int i = 0;
    for (auto _ : state) {
        const std::string id = "o" + std::to_string(i++ % int(state.range(0)));
        sqlite3_bind_text(raw.get, 1, collection.data(), int(collection.size()), SQLITE_STATIC);
        sqlite3_bind_text(raw.get, 2, id.data(), int(id.size()), SQLITE_STATIC);
        if (sqlite3_step(raw.get) == SQLITE_ROW) {
            const char *text = reinterpret_cast<const char *>(sqlite3_column_text(raw.get, 0));
            nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, text + sqlite3_column_bytes(raw.get, 0));
            benchmark::DoNotOptimize(document);
        }
        sqlite3_reset(raw.get);
    }
}
BENCHMARK(BM_RawSqliteGet)->Apply(collectionSizes)->Unit(benchmark::kMicrosecond);

// For reference only: the row read without making a document of it.
void BM_RawSqliteGetBytesOnly(benchmark::State &state)
{
    QTemporaryDir directory;
    RawStore raw(directory.filePath(QStringLiteral("raw.sqlite")));
    raw.fill(int(state.range(0)));
    const std::string collection = kOffers.toStdString();
    int i = 0;
    for (auto _ : state) {
        const std::string id = "o" + std::to_string(i++ % int(state.range(0)));
        sqlite3_bind_text(raw.get, 1, collection.data(), int(collection.size()), SQLITE_STATIC);
        sqlite3_bind_text(raw.get, 2, id.data(), int(id.size()), SQLITE_STATIC);
        if (sqlite3_step(raw.get) == SQLITE_ROW) {
            std::string bytes(reinterpret_cast<const char *>(sqlite3_column_text(raw.get, 0)), size_t(sqlite3_column_bytes(raw.get, 0)));
            benchmark::DoNotOptimize(bytes);
        }
        sqlite3_reset(raw.get);
    }
}
BENCHMARK(BM_RawSqliteGetBytesOnly)->Apply(collectionSizes)->Unit(benchmark::kMicrosecond);

// The raw side of the query benchmarks: the prepared query over each status in turn, documents
// parsed from their JSON text.
void runRawQueries(benchmark::State &state, RawStore &raw)
{
    const std::string collection = kOffers.toStdString();
    int i = 0;
    for (auto _ : state) {
        const char *status = kStatuses[i++ % 5];
        sqlite3_bind_text(raw.query, 1, collection.data(), int(collection.size()), SQLITE_STATIC);
        sqlite3_bind_text(raw.query, 2, status, -1, SQLITE_STATIC);
        std::vector<nlohmann::ordered_json> documents;
        while (sqlite3_step(raw.query) == SQLITE_ROW) {
            const char *text = reinterpret_cast<const char *>(sqlite3_column_text(raw.query, 1));
            documents.push_back(nlohmann::ordered_json::parse(text, text + sqlite3_column_bytes(raw.query, 1)));
        }
        sqlite3_reset(raw.query);
        if (documents.size() != 50)
            state.SkipWithError("wrong result size");
        benchmark::DoNotOptimize(documents);
    }
}

void BM_EngineQueryEqualityOrderLimit50(benchmark::State &state)
{
    Engine engine(int(state.range(0)));
    runLoop(state, engineQueries(state, *engine.database));
}
BENCHMARK(BM_EngineQueryEqualityOrderLimit50)->Apply(collectionSizes)->Unit(benchmark::kMicrosecond);

void BM_RawSqliteQueryEqualityOrderLimit50(benchmark::State &state)
{
    QTemporaryDir directory;
    RawStore raw(directory.filePath(QStringLiteral("raw.sqlite")));
    raw.fill(int(state.range(0)));
    runRawQueries(state, raw);
}
BENCHMARK(BM_RawSqliteQueryEqualityOrderLimit50)->Apply(collectionSizes)->Unit(benchmark::kMicrosecond);

// For reference only: raw SQLite with an index made for exactly this query, which the engine,
// answering any query, does not have.
void BM_RawSqliteQueryWithMatchingIndex(benchmark::State &state)
{
    QTemporaryDir directory;
    RawStore raw(directory.filePath(QStringLiteral("raw.sqlite")));
    raw.fill(int(state.range(0)));
    sqlite3_exec(raw.db,
                 "CREATE INDEX docs_status_created ON docs (collection, json_extract(data, '$.status'),"
                 " json_extract(data, '$.createdAt'), id)",
                 nullptr, nullptr, nullptr);
    runRawQueries(state, raw);
}
BENCHMARK(BM_RawSqliteQueryWithMatchingIndex)->Apply(collectionSizes)->Unit(benchmark::kMicrosecond);

// The whole collection in one query, as a list screen's live query reads it, with the longest
// stretch the UI thread's event loop was held meanwhile (it should only receive the answer).
QCoro::Task<void> engineWholeCollectionQueries(benchmark::State &state, CloudDatabase &database, double &longestSliceMs)
{
    for (auto _ : state) {
        bench::UiSliceMeter meter;
        auto querying = database.query(CloudQuery(kOffers));
        CloudQuerySnapshot snapshot = co_await querying;
        longestSliceMs = std::max(longestSliceMs, meter.longestMs());
        if (snapshot.size() != int(state.range(0)))
            state.SkipWithError("wrong result size");
        benchmark::DoNotOptimize(snapshot);
    }
}

void BM_EngineQueryWholeCollection(benchmark::State &state)
{
    Engine engine(int(state.range(0)));
    double longestSliceMs = 0;
    runLoop(state, engineWholeCollectionQueries(state, *engine.database, longestSliceMs));
    state.counters["longest_ui_slice_ms"] = longestSliceMs;
}
BENCHMARK(BM_EngineQueryWholeCollection)->Apply(collectionSizes)->Unit(benchmark::kMillisecond);

// A list screen's live query over the whole collection: each commit of one document of it returns
// once the listener was told, and the UI thread should only hand the new answer over.
QCoro::Task<void> engineWholeCollectionListener(benchmark::State &state, CloudDatabase &database, double &longestSliceMs)
{
    const int size = int(state.range(0));
    int told = 0;
    int toldSize = 0;
    CloudListenerRegistration registration = database.listen(CloudQuery(kOffers), [&](const CloudQuerySnapshot &snapshot) {
        ++told;
        toldSize = snapshot.size();
    });
    while (told == 0) {
        auto waiting = QCoro::sleepFor(std::chrono::milliseconds(1));
        co_await waiting;
    }
    int round = 0;
    for (auto _ : state) {
        bench::UiSliceMeter meter;
        const int n = round++;
        auto writing = database.set(kOffers + QStringLiteral("/o%1").arg(n % size), offer(size + n));
        co_await writing;
        longestSliceMs = std::max(longestSliceMs, meter.longestMs());
        if (told != round + 1 || toldSize != size)
            state.SkipWithError("the listener was not told of the commit before it returned");
    }
}

void BM_EngineListenWholeCollection(benchmark::State &state)
{
    Engine engine(int(state.range(0)));
    double longestSliceMs = 0;
    runLoop(state, engineWholeCollectionListener(state, *engine.database, longestSliceMs));
    state.counters["longest_ui_slice_ms"] = longestSliceMs;
}
BENCHMARK(BM_EngineListenWholeCollection)->Apply(collectionSizes)->Unit(benchmark::kMillisecond);

void BM_EngineBatch100(benchmark::State &state)
{
    Engine engine(int(state.range(0)));
    runLoop(state, engineBatches(state, *engine.database));
}
BENCHMARK(BM_EngineBatch100)->Apply(collectionSizes)->Unit(benchmark::kMicrosecond);

void BM_RawSqliteBatch100(benchmark::State &state)
{
    QTemporaryDir directory;
    RawStore raw(directory.filePath(QStringLiteral("raw.sqlite")));
    raw.fill(int(state.range(0)));
    const std::string collection = kOffers.toStdString();
    int round = 0;
    for (auto _ : state) {
        sqlite3_exec(raw.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < 100; ++i) {
            const int n = round * 100 + i;
            raw.insert(collection, "o" + std::to_string(n % int(state.range(0))), offerJson(n));
        }
        sqlite3_exec(raw.db, "COMMIT", nullptr, nullptr, nullptr);
        ++round;
    }
}
BENCHMARK(BM_RawSqliteBatch100)->Apply(collectionSizes)->Unit(benchmark::kMicrosecond);

// A damaged stored form whose every level claims tens of thousands of entries: the reader must
// refuse it in time linear in its 64 KiB, not reserve and walk what it claims.
void BM_DecodeDamagedForm(benchmark::State &state)
{
    QByteArray form;
    while (form.size() < 64 * 1024)
        form += QByteArray::fromHex("00000000f9ff030009" "00000000f0ff030009");
    for (auto _ : state) {
        try {
            CloudValueCodec::decode(form);
            state.SkipWithError("the damaged form was read");
        } catch (const CloudException &) {
        }
    }
}
BENCHMARK(BM_DecodeDamagedForm)->Unit(benchmark::kMicrosecond);

} // namespace
