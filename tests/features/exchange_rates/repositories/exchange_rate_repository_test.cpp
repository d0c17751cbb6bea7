/*
 * Checks how rates from two sources, the central bank's XML and a JSON service, are fetched,
 * merged and dropped on failure. A loopback server plays both sources, so each working repository
 * gets the same base URL twice and the request targets tell the sources apart. The tests that
 * fetch set the server's answers first, then compare the snapshot or the failure message; one test
 * calls the merge function directly. A virtual clock lets the timeout test cross ten seconds
 * without waiting for them.
 */
#include "features/exchange_rates/repositories/exchange_rate_repository.h"

#include "features/exchange_rates/exchange_rate_fixture_answers.h"
#include "features/exchange_rates/models/exchange_rate_request_exception.h"
#include "support/coroutines.h"
#include "support/loopback_http_server.h"
#include "support/virtual_time_test.h"

#include <QTest>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace quorvalin::test::ExchangeRateFixtureAnswers;
using namespace std::chrono_literals;

namespace {

using RateSource = ExchangeRateSource;

class ExchangeRateRepositoryTest : public VirtualTimeTest {
protected:
    // The fetch's outcome: the snapshot, or the request failure's message.
    struct Fetched {
        std::optional<ExchangeRateSnapshot> snapshot;
        QString failure;
    };

    // Turns a request failure into its message, so a test can check either outcome with plain
    // comparisons. On success failure stays empty; on failure snapshot stays unset. Other
    // exception types are not caught here.
    Fetched fetch(ExchangeRateRepository &repository)
    {
        Fetched fetched;
        try {
            fetched.snapshot = run(repository.fetchLatestRates());
        } catch (const ExchangeRateRequestException &error) {
            fetched.failure = error.message();
        }
        return fetched;
    }

    LoopbackHttpServer server;
};

} // namespace

// The served figures cover both rules at once: for USD 46.22 beats 46.2150, so the service wins;
// for EUR 53.1000 and 53.10 are the same number, so the bank wins.
TEST_F(ExchangeRateRepositoryTest, TheHigherRateWinsPerCurrencyAndATieGoesToTheCentralBank)
{
    serveAll(server);
    ExchangeRateRepository repository(server.baseUrl(), server.baseUrl());
    const Fetched fetched = fetch(repository);
    ASSERT_TRUE(fetched.snapshot) << fetched.failure.toStdString();
    EXPECT_DOUBLE_EQ(fetched.snapshot->usdTry(), 46.22);
    EXPECT_EQ(fetched.snapshot->usdSource(), RateSource::Frankfurter);
    EXPECT_DOUBLE_EQ(fetched.snapshot->eurTry(), 53.1);
    EXPECT_EQ(fetched.snapshot->eurSource(), RateSource::Tcmb);
    EXPECT_EQ(fetched.snapshot->fetchedAt(), clock->nowUtc());
    EXPECT_EQ(server.requestCount(kTcmbTarget), 1);
    EXPECT_EQ(server.requestCount(kUsdTarget), 1);
    EXPECT_EQ(server.requestCount(kEurTarget), 1);
}

// Each source is higher in one currency: 46.3 against 46.2 for USD gives the bank, 53.2 against
// 53.0 for EUR gives the service. The merged snapshot therefore mixes sources while carrying a
// single time.
TEST_F(ExchangeRateRepositoryTest, MergeTakesALoneSnapshotWholeAndTheLaterTime)
{
    const QDateTime early = QDateTime(QDate(2025, 3, 7), QTime(6, 0), Qt::UTC);
    const QDateTime late = early.addSecs(1);
    const ExchangeRateSnapshot bank(46.3, 53.0, early, RateSource::Tcmb, RateSource::Tcmb);
    const ExchangeRateSnapshot service(46.2, 53.2, late, RateSource::Frankfurter, RateSource::Frankfurter);

    const ExchangeRateSnapshot both = mergeExchangeRateSnapshots(bank, service);
    EXPECT_EQ(both.usdSource(), RateSource::Tcmb);
    EXPECT_EQ(both.eurSource(), RateSource::Frankfurter);
    EXPECT_EQ(both.fetchedAt(), late);
    EXPECT_EQ(mergeExchangeRateSnapshots(service, bank).fetchedAt(), late) << "the later time, whichever source has it";
    const ExchangeRateSnapshot sameTime(40, 40, early, RateSource::Frankfurter, RateSource::Frankfurter);
    EXPECT_EQ(mergeExchangeRateSnapshots(bank, sameTime).fetchedAt(), early);

    const ExchangeRateSnapshot onlyService = mergeExchangeRateSnapshots(std::nullopt, service);
    EXPECT_EQ(onlyService.usdTry(), 46.2);
    EXPECT_EQ(onlyService.eurTry(), 53.2);
    EXPECT_EQ(onlyService.usdSource(), RateSource::Frankfurter);
    EXPECT_EQ(onlyService.eurSource(), RateSource::Frankfurter);
    EXPECT_EQ(mergeExchangeRateSnapshots(bank, std::nullopt).eurSource(), RateSource::Tcmb);
}

// Any fault of one source leaves that source out; the other one's snapshot is taken whole.
TEST_F(ExchangeRateRepositoryTest, EachFaultFailsItsOwnSourceOnly)
{
    // One byte more than 1 MiB, all spaces. Whitespace after the root element or the JSON value is
    // legal, so the padded bodies stay well formed and only their size can rule them out.
    const QByteArray oversize = QByteArray(1024 * 1024 + 1, ' ');
    // Each row breaks one target and names the source that must supply both rates. In the status
    // rows the body is still valid, so the status alone must decide. A document that breaks after
    // both rates still counts as failed. The service needs both of its requests: a bad EUR answer
    // also discards its good USD rate of 46.22.
    const struct {
        const char *fault;
        QString target;
        LoopbackHttpServer::Answer answer;
        RateSource survivor;
    } rows[] = {
        {"bank status", kTcmbTarget, {500, tcmbDocument("46.2150", "53.1000")}, RateSource::Frankfurter},
        {"bank body not XML", kTcmbTarget, {200, "<html><body>maintenance"}, RateSource::Frankfurter},
        {"bank body broken after the rates", kTcmbTarget, {200, tcmbDocument("46.2150", "53.1000") + "<Currency"}, RateSource::Frankfurter},
        {"bank without EUR", kTcmbTarget, {200, tcmbDocument("46.2150", "53.1000").replace("Kod=\"EUR\" CurrencyCode=\"EUR\"", "Kod=\"XEU\"")}, RateSource::Frankfurter},
        {"bank rate NaN", kTcmbTarget, {200, tcmbDocument("NaN", "53.1000")}, RateSource::Frankfurter},
        {"bank rate 0", kTcmbTarget, {200, tcmbDocument("46.2150", "0,0000")}, RateSource::Frankfurter},
        {"bank rate negative", kTcmbTarget, {200, tcmbDocument("-46.2150", "53.1000")}, RateSource::Frankfurter},
        {"bank rate empty", kTcmbTarget, {200, tcmbDocument("  ", "53.1000")}, RateSource::Frankfurter},
        {"bank oversize", kTcmbTarget, {200, tcmbDocument("46.2150", "53.1000") + oversize}, RateSource::Frankfurter},
        {"bank oversize without length", kTcmbTarget, {200, tcmbDocument("46.2150", "53.1000") + oversize, 0ms, false}, RateSource::Frankfurter},
        {"service status", kUsdTarget, {404, frankfurterBody("USD", "46.22")}, RateSource::Tcmb},
        {"service without rates", kEurTarget, {200, "{\"base\":\"EUR\"}"}, RateSource::Tcmb},
        {"service rates not an object", kEurTarget, {200, "{\"rates\":[53.1]}"}, RateSource::Tcmb},
        {"service rate as text", kUsdTarget, {200, frankfurterBody("USD", "\"46.22\"")}, RateSource::Tcmb},
        {"service rate 0", kUsdTarget, {200, frankfurterBody("USD", "0")}, RateSource::Tcmb},
        {"service rate negative", kEurTarget, {200, frankfurterBody("EUR", "-53.1")}, RateSource::Tcmb},
        {"service rate null", kEurTarget, {200, frankfurterBody("EUR", "null")}, RateSource::Tcmb},
        {"service body not JSON", kUsdTarget, {200, "TRY=46.22"}, RateSource::Tcmb},
        {"service body a list", kUsdTarget, {200, "[46.22]"}, RateSource::Tcmb},
        {"service oversize", kEurTarget, {200, frankfurterBody("EUR", "53.10") + oversize}, RateSource::Tcmb},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.fault);
        // Restores three good answers before one is replaced. The rows share the server, so
        // without this the previous row's fault would stay in force.
        serveAll(server);
        server.setAnswer(row.target, row.answer);
        ExchangeRateRepository repository(server.baseUrl(), server.baseUrl());
        const Fetched fetched = fetch(repository);
        ASSERT_TRUE(fetched.snapshot) << fetched.failure.toStdString();
        // With every answer good, USD goes to the service and EUR to the bank on the tie. So the
        // EUR check exposes a faulty bank that was kept, and the USD check a faulty service that
        // was kept.
        EXPECT_EQ(fetched.snapshot->usdSource(), row.survivor);
        EXPECT_EQ(fetched.snapshot->eurSource(), row.survivor);
        EXPECT_DOUBLE_EQ(fetched.snapshot->usdTry(), row.survivor == RateSource::Tcmb ? 46.215 : 46.22);
        EXPECT_DOUBLE_EQ(fetched.snapshot->eurTry(), 53.1);
    }
}

// The currency elements carry only CurrencyCode here, without Kod, and the selling texts use a
// comma, so 46,2150 has to come out as 46.215.
TEST_F(ExchangeRateRepositoryTest, TheBankIsReadByCurrencyCodeAloneAndWithADecimalComma)
{
    server.setAnswer(kTcmbTarget, {200, tcmbDocument("46,2150", "53,1000", "CurrencyCode")});
    // One failed request is enough to drop the service, which leaves the bank to supply both
    // rates.
    server.setAnswer(kUsdTarget, {500, ""});
    ExchangeRateRepository repository(server.baseUrl(), server.baseUrl());
    const Fetched fetched = fetch(repository);
    ASSERT_TRUE(fetched.snapshot) << fetched.failure.toStdString();
    EXPECT_DOUBLE_EQ(fetched.snapshot->usdTry(), 46.215);
    EXPECT_DOUBLE_EQ(fetched.snapshot->eurTry(), 53.1);
    EXPECT_EQ(fetched.snapshot->usdSource(), RateSource::Tcmb);
}

TEST_F(ExchangeRateRepositoryTest, BothSourcesFailingIsOneRequestFailure)
{
    failAll(server);
    ExchangeRateRepository repository(server.baseUrl(), server.baseUrl());
    EXPECT_EQ(fetch(repository).failure, "All exchange rate sources failed");

    // Addresses that are not http or https are never asked.
    for (const QString &base : {QString(), QStringLiteral("ftp://127.0.0.1"), QStringLiteral("file:///etc"), QStringLiteral("127.0.0.1")}) {
        ExchangeRateRepository unusable(base, base);
        EXPECT_EQ(fetch(unusable).failure, "All exchange rate sources failed") << base.toStdString();
    }
    // All three requests belong to the first fetch, one per target: a 503 is not retried, and the
    // four unusable bases add nothing.
    EXPECT_EQ(server.totalRequests(), 3);
}

// A source that has not answered within 10 s on the clock is left out; the other is used.
TEST_F(ExchangeRateRepositoryTest, ASourceSlowerThanTenSecondsIsLeftOut)
{
    // survivor is the source that must supply both rates, or nullopt when the fetch must fail. In
    // the last row only the EUR request is quick, and that alone does not keep the service.
    const struct {
        const char *slow;
        QStringList slowTargets;
        std::optional<RateSource> survivor;
    } rows[] = {
        {"bank", {kTcmbTarget}, RateSource::Frankfurter},
        {"one request of the service", {kEurTarget}, RateSource::Tcmb},
        {"both", {kTcmbTarget, kUsdTarget}, std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.slow);
        LoopbackHttpServer slowServer;
        serveAll(slowServer);
        for (const QString &target : row.slowTargets)
            slowServer.setAnswer(target, {200, target == kTcmbTarget ? tcmbDocument("46.2150", "53.1000") : frankfurterBody("USD", "46.22"), 30s});
        ExchangeRateRepository repository(slowServer.baseUrl(), slowServer.baseUrl());
        const qint64 started = elapsedMs();
        Fetched fetched;
        bool done = false;
        // The closure outlives the coroutine that runs it.
        const auto fetching = [&]() -> QCoro::Task<void> {
            try {
                auto latest = repository.fetchLatestRates();
                fetched.snapshot = co_await latest;
            } catch (const ExchangeRateRequestException &error) {
                fetched.failure = error.message();
            }
            done = true;
        };
        // A QCoro task starts running as soon as it is called, so the fetch is under way before
        // the clock moves.
        auto task = fetching();
        // The quick requests end before the clock reaches the limit.
        const int quick = 3 - int(row.slowTargets.size());
        // Network traffic needs real time while the virtual clock stands still; the 10000 here is
        // a real-time limit in milliseconds. Advancing the clock before the quick answers are in
        // could time them out as well. With one slow target quick is 2, with two it is 1.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return repository.tcmb().httpClient().finishedRequests() + repository.frankfurter().httpClient().finishedRequests() == quick;
        }, 10000));
        // Stops one millisecond short of the limit and lets pending events run, so a timeout that
        // fires early would show in done. The further 1 ms reaches exactly 10000.
        clock->advance(9999ms);
        QCoreApplication::processEvents();
        EXPECT_FALSE(done);
        clock->advance(1ms);
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
        EXPECT_EQ(elapsedMs() - started, 10000);
        if (row.survivor) {
            ASSERT_TRUE(fetched.snapshot);
            EXPECT_EQ(fetched.snapshot->usdSource(), *row.survivor);
            EXPECT_EQ(fetched.snapshot->eurSource(), *row.survivor);
        } else {
            EXPECT_EQ(fetched.failure, "All exchange rate sources failed");
        }
        run(std::move(task));
        clock->advance(30s); // the late answers find nobody listening
        QCoreApplication::processEvents();
    }
}
