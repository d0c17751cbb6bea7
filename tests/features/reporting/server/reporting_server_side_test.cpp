/*
 * Tests the server-side triggers that keep report roll-ups, one stored document for each week and
 * month that records touch. Tests write offers, orders and financial records through the
 * administrator's database, advance a virtual clock until the triggers' work is done, and read the
 * roll-ups back. The expected figures come from running the client's aggregator over the same
 * records, kept in memory beside the database, plus figures written out by hand. Reading before
 * the triggers have settled would give missing or old roll-ups, so each database test waits first.
 * The document format has its own test without a database.
 */
#include "core/app/cloud_server_side.h"
#include "features/offers/repositories/firestore_offer_repository_mapping.h"
#include "features/orders/models/financial_record.h"
#include "features/orders/models/financial_record_cost_snapshot.h"
#include "features/orders/repositories/financial_record_cloud_form.h"
#include "features/orders/repositories/firestore_order_repository_mapping.h"
#include "features/reporting/models/reporting_period_resolver.h"
#include "features/reporting/server/reporting_rollup_document.h"
#include "features/reporting/server/reporting_rollup_scheduler.h"
#include "features/reporting/services/reporting_scoped_aggregator.h"
#include "platform/cloud/cloud_query.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/cloud_write_batch.h"
#include "support/offer_record_samples.h"
#include "support/order_record_samples.h"

#include <QTest>

#include <chrono>
#include <exception>
#include <map>
#include <vector>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

// A document path of four segments, so whatever inRoot() appends has to begin with a collection
// name.
const QString kServerRoot = QStringLiteral("companies/c1/modular_tank/root");

// Callers end the argument with a slash when a document id follows, and leave the slash out when
// they query the collection itself.
QString inRoot(const QString &rest)
{
    return kServerRoot + QLatin1Char('/') + rest;
}

// Fixes the year and UTC, so period borders do not depend on the time zone of the machine. The
// arguments are month, then day.
LocalDateTime utc(int month, int day, int hour = 9)
{
    return LocalDateTime(2026, month, day, hour, 0, 0, 0, 0, true);
}

Offer quote(const QString &id, const LocalDateTime &date, double volume, int quantity, bool stainless = false,
            std::optional<QString> rootOfferId = std::nullopt)
{
    // Starts from a complete sample and changes just what the aggregation tests need.
    Offer::Fields fields = sampleOffer(id).fields();
    fields.date = date.toQDateTime();
    fields.volume = volume;
    fields.quantity = quantity;
    fields.isStainless = stainless;
    // Derived from the root id, so a quote cannot be marked as a revision without naming its root,
    // or the other way round.
    fields.isRevision = rootOfferId.has_value();
    fields.rootOfferId = std::move(rootOfferId);
    return Offer(std::move(fields));
}

Order order(const QString &id, const QString &sourceOfferId, const LocalDateTime &createdAt, OrderStatus status, double volume)
{
    // Gives an order that follows its source quote directly. An order that came through a revision
    // needs further fields, which the fixture adds on a copy.
    Order::Fields fields = newOrderFields();
    fields.id = id;
    fields.sourceOfferId = sourceOfferId;
    fields.createdAt = createdAt;
    fields.status = status;
    fields.volume = volume;
    return Order(std::move(fields));
}

FinancialRecord record(const QString &orderId, int revision, const QString &currency, double price, std::optional<double> rate,
                       const LocalDateTime &approvedAt, std::optional<double> materialCost = std::nullopt)
{
    FinancialRecord::Fields fields;
    // The id combines order and revision, so two revisions of one order are stored as two
    // documents instead of overwriting each other.
    fields.id = FinancialRecord::documentId(orderId, revision);
    fields.orderId = orderId;
    fields.sourceOfferId = orderId;
    fields.sourceOfferNumber = orderId;
    fields.customerTitle = QStringLiteral("Işık Su Deposu Ltd.");
    fields.currency = currency;
    fields.priceExclVat = price;
    fields.priceInclVat = price * 1.2;
    fields.exchangeRate = rate;
    fields.approvedAt = approvedAt;
    fields.revisionNumber = revision;
    // Without a material cost the record has no snapshot at all, which is different from a
    // snapshot of zeros: such an order must not be counted among those with a cost.
    if (materialCost) {
        FinancialRecordCostSnapshot::Fields cost;
        cost.materialCostTry = *materialCost;
        cost.productionLaborCostTry = 10000;
        cost.assemblyLaborCostTry = 5000;
        cost.shippingCostTry = 5000;
        // The three fixed costs add up to 20,000, so a material cost of 50,000 gives a total of
        // 70,000.
        cost.totalCostTry = *materialCost + 20000;
        cost.capturedAt = approvedAt;
        fields.costSnapshot = FinancialRecordCostSnapshot(cost);
    }
    return FinancialRecord(std::move(fields));
}

// Awaits a task to its end while virtual time runs on (a handler waits for the quiet spell).
QCoro::Task<void> noteEnd(QCoro::Task<void> task, bool &done, std::exception_ptr &failure)
{
    // An exception is kept for the caller instead of leaving the coroutine, so done is set on
    // either path and the waiting loop ends. Both references have to outlive the coroutine.
    try {
        co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
    done = true;
}

// Company c1 under the application's server side. The fixture: a root quote of March with a
// revision of April from which an order was made; quotes of March, April and a quote whose order
// was cancelled; orders approved in TL, USD (with and without a rate) and EUR, one of them through
// an approved revision, another with the record of a revision that was cancelled; stage entries in
// March and April.
class ReportingServerSideTest : public CloudDatabaseTest {
protected:
    // Opens the database again with the server side attached. The module is kept because one test
    // looks up its triggers and runs a handler by hand.
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        module = cloudServerSide(QStringLiteral("root@example.com"));
        reopen(module);
    }

    void seedFixture()
    {
        // revA1 is dated in April but belongs to a March root, so counting it as a quote of its
        // own would turn April's one quote into two.
        offers = {
            quote("quoteA", utc(3, 10), 12.5, 3),
            quote("revA1", utc(4, 8), 13.0, 3, false, QStringLiteral("quoteA")),
            quote("quoteB", utc(3, 20), 8.0, 1, true),
            quote("quoteC", utc(4, 15), 5.0, 0),
            quote("quoteD", utc(3, 25), 6.0, 2),
        };
        // The order was made in March from quoteA, but its active offer is the April revision. It
        // links the two months: its quote, creation and first approval are in March, its second
        // approval in April.
        Order::Fields fromRevision = order("orderA", "quoteA", utc(3, 12), OrderStatus::approved, 13.0).fields();
        fromRevision.activeSourceOfferId = QStringLiteral("revA1");
        fromRevision.activeRevisionNumber = 1;
        fromRevision.productionStageSnapshot = QStringList{"Cutting", "Welding", "Delivery"};
        // The entries are spread so that the order counts as produced in March (Cutting) and again
        // in April (Welding), and as delivered in April.
        fromRevision.completedProductionStages = {stageEntry("Cutting", utc(3, 15), "u1", "Ayşe"),
                                                  stageEntry("Welding", utc(4, 5), "u1", "Ayşe"),
                                                  stageEntry("Delivery", utc(4, 20), "u1", "Ayşe")};
        orders = {
            Order(fromRevision),
            order("orderB", "quoteB", utc(3, 21), OrderStatus::approved, 8.0),
            order("orderC", "quoteC", utc(4, 16), OrderStatus::approved, 5.0),
            order("orderD", "quoteD", utc(3, 26), OrderStatus::cancelled, 6.0),
        };
        // The amounts are chosen to give a mistake away. The 999,999 of orderB's second record or
        // the 50,000 of the cancelled orderD would be plain to see in March's revenue, and
        // orderA's two material costs, 40,000 and 50,000, tell which of its records was used.
        records = {
            record("orderA", 0, "TL", 100000, std::nullopt, utc(3, 12, 10), 40000),
            record("orderA", 1, "EUR", 3000, 38.0, utc(4, 3, 10), 50000),
            record("orderB", 0, "USD", 2000, 35.0, utc(3, 21, 10)),
            record("orderB", 1, "TL", 999999, std::nullopt, utc(3, 22, 10), 1000),
            record("orderC", 0, "USD", 1000, std::nullopt, utc(4, 16, 10)),
            record("orderD", 0, "TL", 50000, std::nullopt, utc(3, 26, 10), 30000),
        };
        // One batch means one commit for all records, so the triggers start from the complete
        // fixture and not from a half-written one.
        CloudWriteBatch seed;
        for (const Offer &offer : offers)
            seed.set(inRoot("offers/") + offer.id(), FirestoreOfferRepositoryMapping::encodeOffer(offer));
        for (const Order &each : orders)
            seed.set(inRoot("orders/") + each.id(), FirestoreOrderRepositoryMapping::encodeOrder(each));
        for (const FinancialRecord &each : records)
            seed.set(inRoot("financial_records/") + each.id(), FinancialRecordCloudForm::encode(each));
        // An ASSERT leaves this helper only, not the test that called it.
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
        settleRollups();
    }

    bool nothingPending() const
    {
        // Counts the rows of the event table in the database file itself, so it also sees events
        // that another backend on the same file has queued.
        return fileRows(filePath(), "SELECT COUNT(*) FROM cloud_trigger_events")[0][0] == QStringLiteral("0");
    }

    // Lets the handlers mark, then runs virtual time on until every event is done.
    void settleRollups()
    {
        // Real time, not virtual: the event loop has to run so that handlers can start and mark
        // their periods before the clock moves.
        QTest::qWait(50);
        ASSERT_TRUE(waitUntil([&] {
            // Both conditions are needed: no queued event may be left and no trigger work may
            // still be running. Until then each round moves the clock by 250 ms, because handlers
            // wait for a quiet spell in virtual time and would not finish while it stands still.
            if (nothingPending() && !backend->embedded()->isTriggerWorkUnderWay())
                return true;
            clock->advance(250ms);
            return false;
        }));
    }

    // A missing roll-up comes back as a snapshot whose exists is false, so callers can also test
    // for absence.
    CloudDocumentSnapshot rollup(const QString &documentId)
    {
        return valueOf(admin->get(inRoot("report_rollups/") + documentId));
    }

    // Keeps the contents alone, without create and update times. Two results are therefore equal
    // even when a roll-up was written again with the same data.
    std::map<QString, CloudMap> allRollups()
    {
        std::map<QString, CloudMap> found;
        for (const CloudDocumentSnapshot &document : valueOf(admin->query(CloudQuery(inRoot("report_rollups")))).documents)
            found.emplace(document.id, document.data);
        return found;
    }

    std::shared_ptr<const CloudServerModule> module;
    // Copies of what was written to the database. Tests hand them to the client aggregator, so
    // each record stored has to be added here as well, or the expectation falls behind.
    std::vector<Offer> offers;
    std::vector<Order> orders;
    std::vector<FinancialRecord> records;
};

// The figures a roll-up shares with the client aggregation, as stored.
void expectClientFigures(const CloudMap &data, const ReportingSummary &expected, const std::string &where)
{
    // Counts are turned into doubles so that one table can hold them next to the volumes. Money is
    // left out, because the roll-up takes it from the financial records, which the aggregator is
    // not given.
    const std::vector<std::pair<const char *, double>> figures = {
        {"offersCount", double(expected.offers.count)},
        {"offersTotalVolumeM3", expected.offers.totalVolumeM3},
        {"offersStainlessCount", double(expected.offers.stainlessCount)},
        {"offersStainlessVolumeM3", expected.offers.stainlessVolumeM3},
        {"offersGalvanizedCount", double(expected.offers.galvanizedCount)},
        {"offersGalvanizedVolumeM3", expected.offers.galvanizedVolumeM3},
        {"ordersCount", double(expected.orders.count)},
        {"ordersTotalVolumeM3", expected.orders.totalVolumeM3},
        {"ordersStainlessCount", double(expected.orders.stainlessCount)},
        {"ordersGalvanizedCount", double(expected.orders.galvanizedCount)},
        {"offersConverted", double(expected.offersConverted)},
        {"ordersProducedCount", double(expected.productionDelivery.ordersProducedCount)},
        {"ordersProducedVolumeM3", expected.productionDelivery.ordersProducedVolumeM3},
        {"ordersDeliveredCount", double(expected.productionDelivery.ordersDeliveredCount)},
        {"ordersDeliveredVolumeM3", expected.productionDelivery.ordersDeliveredVolumeM3},
    };
    // Goes on after a mismatch, so one run names each field that differs, together with its
    // period.
    for (const auto &[field, value] : figures)
        EXPECT_DOUBLE_EQ(data.value(QString::fromLatin1(field)).toDouble(), value) << where << " " << field;
}

} // namespace

TEST_F(ReportingServerSideTest, RollupsCountAsTheClientAggregationAndAddTheMoneyOfFirstApprovals)
{
    seedFixture();
    // The at field is any moment inside the period; the resolver finds the borders. The figures
    // after it are written by hand and do not come from the aggregator.
    struct Case {
        const char *name;
        ReportingPeriodType type;
        LocalDateTime at;
        // The client figures' own expectations, so that the comparison above cannot pass empty.
        std::int64_t quotes;
        std::int64_t converted;
        std::int64_t made; // produced and delivered
        std::int64_t approved;
        double revenue;
        double revenueWithCost;
        std::int64_t approvedWithCost;
        double materialCost;
        double totalCost;
    };
    // March: orderA's first approval (its active revision in EUR, 3000 × 38, with cost) and
    // orderB's (USD 2000 × 35, no cost; its cancelled revision's record counts nothing); orderD
    // is cancelled. April: orderC's USD approval without a rate, which adds no revenue.
    const std::vector<Case> cases = {
        {"March", ReportingPeriodType::Month, utc(3, 15), 3, 2, 1, 2, 184000, 114000, 1, 50000, 70000},
        {"April", ReportingPeriodType::Month, utc(4, 15), 1, 1, 2, 1, 0, 0, 0, 0, 0},
        {"week of orderA's approval", ReportingPeriodType::Week, utc(3, 12), 1, 1, 1, 1, 114000, 114000, 1, 50000, 70000},
        {"week of the April stage entry", ReportingPeriodType::Week, utc(4, 5), 0, 0, 1, 0, 0, 0, 0, 0, 0},
    };
    // March has three quotes (A, B, D) and two conversions, as D's order is cancelled. Its revenue
    // is 114,000 + 70,000 = 184,000, of which only orderA's 114,000 has a cost beside it. The week
    // of 5 April also holds orderA's second approval, of 3 April, yet shows no approval and no
    // revenue: the order already counts in March.
    for (const Case &c : cases) {
        const ReportingPeriod period = ReportingPeriodResolver::resolve(c.at, c.type);
        const CloudDocumentSnapshot stored = rollup(ReportingRollupDocument::documentId(period));
        ASSERT_TRUE(stored.exists) << c.name;
        // Computed from the same records by the code the client uses, so server and client cannot
        // drift apart unnoticed.
        const ReportingSummary expected = ReportingScopedAggregator::aggregate(offers, orders, period, true, utc(1, 1));
        expectClientFigures(stored.data, expected, c.name);
        EXPECT_EQ(stored.get("offersCount").toInteger(), c.quotes) << c.name;
        EXPECT_EQ(stored.get("offersConverted").toInteger(), c.converted) << c.name;
        // Adds two counts, so an order both produced and delivered in a period counts twice:
        // April's 2 is orderA's welding and its delivery.
        EXPECT_EQ(stored.get("ordersProducedCount").toInteger() + stored.get("ordersDeliveredCount").toInteger(), c.made) << c.name;
        EXPECT_EQ(stored.get("ordersApproved").toInteger(), c.approved) << c.name;
        EXPECT_DOUBLE_EQ(stored.get("revenueExclVatTry").toDouble(), c.revenue) << c.name;
        EXPECT_DOUBLE_EQ(stored.get("revenueWithCostExclVatTry").toDouble(), c.revenueWithCost) << c.name;
        EXPECT_EQ(stored.get("ordersApprovedWithCost").toInteger(), c.approvedWithCost) << c.name;
        EXPECT_DOUBLE_EQ(stored.get("materialCostTry").toDouble(), c.materialCost) << c.name;
        EXPECT_DOUBLE_EQ(stored.get("totalCostTry").toDouble(), c.totalCost) << c.name;
        EXPECT_EQ(stored.get("periodType").toText(), ReportingRollupDocument::periodTypeName(period)) << c.name;
        EXPECT_EQ(stored.get("periodKey").toText(), period.key()) << c.name;
        EXPECT_TRUE(stored.get("updatedAt").isTimestamp()) << c.name;
        // The field must not be written under this name; the count is stored as offersCount.
        EXPECT_FALSE(stored.data.contains(QStringLiteral("offersCreated"))) << c.name;
    }
    // The revision's own date marks no roll-up of its own: only its root quote's month and week.
    EXPECT_FALSE(rollup(QStringLiteral("week_") + ReportingPeriodResolver::resolve(utc(4, 8), ReportingPeriodType::Week).key()).exists);
}

TEST_F(ReportingServerSideTest, ABurstOfWritesRecomputesEachRollupOnceStampedWithTheLastCommit)
{
    // One date for the whole burst, so all hundred quotes fall into one week and one month.
    const LocalDateTime day = utc(3, 10);
    // Each quote is a commit of its own and raises its own event. The loop does not move the
    // virtual clock, so the quiet spell cannot run out between two writes.
    for (int i = 0; i < 100; ++i) {
        const Offer offer = quote(QStringLiteral("burst%1").arg(i), day, 2.0, 1);
        ASSERT_EQ(codeOf(admin->set(inRoot("offers/") + offer.id(), FirestoreOfferRepositoryMapping::encodeOffer(offer))), QString());
        offers.push_back(offer);
    }
    // The time the database gave to the last write. The roll-up has to carry this stamp, not the
    // time at which it was computed.
    const CloudTimestamp lastCommit = valueOf(admin->get(inRoot("offers/burst99"))).updateTime;
    settleRollups();
    for (const ReportingPeriodType type : {ReportingPeriodType::Week, ReportingPeriodType::Month}) {
        const ReportingPeriod period = ReportingPeriodResolver::resolve(day, type);
        const CloudDocumentSnapshot stored = rollup(ReportingRollupDocument::documentId(period));
        ASSERT_TRUE(stored.exists) << period.key().toStdString();
        // Written once: a second recompute would have moved its update time.
        EXPECT_EQ(stored.createTime.microsecondsSinceEpoch(), stored.updateTime.microsecondsSinceEpoch()) << period.key().toStdString();
        EXPECT_EQ(stored.get("updatedAt").toTimestamp().microsecondsSinceEpoch(), lastCommit.microsecondsSinceEpoch());
        expectClientFigures(stored.data, ReportingScopedAggregator::aggregate(offers, {}, period, true, day), period.key().toStdString());
    }
    // Exactly one week and one month: no write may leave a roll-up for a period that it does not
    // touch.
    EXPECT_EQ(allRollups().size(), 2u);
}

TEST_F(ReportingServerSideTest, EveryEventRunAgainLeavesTheSameRollups)
{
    seedFixture();
    // Taken after the fixture has settled. The check that it is not empty matters, since two empty
    // maps would be equal in the end.
    const std::map<QString, CloudMap> before = allRollups();
    ASSERT_FALSE(before.empty());
    // Each stored record as the event that created it, run again by its trigger.
    for (const char *collection : {"offers", "orders", "financial_records"}) {
        const QString path = inRoot(QString::fromLatin1(collection));
        for (const CloudDocumentSnapshot &document : valueOf(admin->query(CloudQuery(path))).documents) {
            // The roll-up trigger of the record; others (notifications) may watch it too.
            std::vector<CloudTriggerRegistry::Match> matches;
            for (const CloudTriggerRegistry::Match &match : module->triggers().matching(document.path)) {
                // Picks by the prefix of the trigger's name, and exactly one has to remain: none
                // would leave the record out of the roll-ups, and two would recompute them twice.
                if (match.name.startsWith(QLatin1String("reportRollups")))
                    matches.push_back(match);
            }
            ASSERT_EQ(matches.size(), 1u) << document.path.toStdString();
            // Only the state after the write is filled in, which makes the event a creation. Its
            // commit time is the record's stored update time, because the final comparison
            // includes updatedAt and a newer stamp could change that field.
            CloudTriggerEvent event;
            event.path = document.path;
            event.parameters = matches[0].parameters;
            event.after = document.data;
            event.commitTime = document.updateTime;
            event.database = admin;
            bool done = false;
            std::exception_ptr failure;
            // The task is held in a variable while it runs. It is declared after done and failure,
            // so it is destroyed before the two variables it refers to.
            auto running = noteEnd(matches[0].handler(event), done, failure);
            // The clock moves before done is tested, as the handler waits for its quiet spell and
            // would otherwise stay suspended.
            ASSERT_TRUE(waitUntil([&] {
                clock->advance(250ms);
                return done;
            })) << document.path.toStdString();
            EXPECT_FALSE(failure) << document.path.toStdString();
        }
    }
    EXPECT_EQ(allRollups(), before);
}

TEST_F(ReportingServerSideTest, AStoredRollupStampedLaterIsKept)
{
    const ReportingPeriod march = ReportingPeriodResolver::resolve(utc(3, 10), ReportingPeriodType::Month);
    const QString path = inRoot("report_rollups/") + ReportingRollupDocument::documentId(march);
    // One hour ahead, in microseconds, so this stamp is later than the commit of the quote written
    // below.
    const CloudTimestamp later(clock->nowMicrosecondsSinceEpoch() + 3'600'000'000);
    // An empty summary makes an overwrite visible: a recompute would find the new quote and store
    // a count of 1.
    const CloudMap newer = ReportingRollupDocument::encode(ReportingSummary::empty(), march, later);
    ASSERT_EQ(codeOf(admin->set(path, newer)), QString());
    const Offer offer = quote("late", utc(3, 10), 2.0, 1);
    ASSERT_EQ(codeOf(admin->set(inRoot("offers/late"), FirestoreOfferRepositoryMapping::encodeOffer(offer))), QString());
    settleRollups();
    // Compares the whole document, so neither a figure nor the stamp may have changed.
    EXPECT_EQ(valueOf(admin->get(path)).data, newer);
    // The week had no later roll-up: written.
    EXPECT_TRUE(rollup(ReportingRollupDocument::documentId(ReportingPeriodResolver::resolve(utc(3, 10), ReportingPeriodType::Week))).exists);
}

TEST(ReportingRollupDocumentTest, TheWrittenDocumentReadsBackAsItsSummary)
{
    // The values are consistent in themselves: 2 + 5 = 7 quotes with 16.0 + 71.5 = 87.5 m³, and 1
    // + 2 = 3 orders with 8.0 + 22.0 = 30.0 m³. Most fields differ from each other, so swapped
    // fields would show in the comparison.
    ReportingSummary summary = ReportingSummary::empty();
    summary.offers = {7, 87.5, 2, 16.0, 5, 71.5};
    summary.orders = {3, 30.0, 1, 8.0, 2, 22.0};
    summary.offersConverted = 2;
    summary.costBreakdown = {50000, 10000, 5000, 5000, 70000};
    summary.revenueExclVatTry = 184000.5;
    summary.revenueWithCostExclVatTry = 114000;
    summary.ordersApproved = 2;
    summary.ordersApprovedWithCost = 1;
    summary.productionDelivery = {1, 13.0, 1, 13.0};
    // Ends in 123,456 microseconds, so a stamp cut to seconds or milliseconds on the way would no
    // longer be equal.
    const CloudTimestamp at(1'773'000'000'123'456);
    // The summary has to hold the same instant as the stamp passed to encode(), since the summary
    // read back takes its time from the document.
    summary.updatedAt = LocalDateTime::fromMicrosecondsSinceEpoch(at.microsecondsSinceEpoch(), true);
    summary.hasData = true;
    const ReportingPeriod month = ReportingPeriodResolver::resolve(utc(3, 10), ReportingPeriodType::Month);
    const CloudMap data = ReportingRollupDocument::encode(summary, month, at);
    // Compares all that the summary's equality covers, so a field that is written but not read
    // back, or the reverse, fails here.
    EXPECT_EQ(ReportingSummary::fromFirestore(data), summary);
    EXPECT_EQ(ReportingRollupDocument::storedUpdatedAt(data)->microsecondsSinceEpoch(), at.microsecondsSinceEpoch());
    // The id is the type name and the period key joined by an underscore, so a week and a month
    // cannot share a document.
    EXPECT_EQ(ReportingRollupDocument::documentId(month), QStringLiteral("month_2026-03"));
    EXPECT_EQ(data.value(QStringLiteral("periodType")).toText(), QStringLiteral("month"));
    // Counts are stored as integers, amounts as reals, as other writers' documents may differ.
    EXPECT_TRUE(data.value(QStringLiteral("offersCount")).isInteger());
    EXPECT_TRUE(data.value(QStringLiteral("offersTotalVolumeM3")).isDouble());
    // Another writer's ISO-8601 text reads as the same stamp; anything else as none.
    EXPECT_EQ(ReportingRollupDocument::storedUpdatedAt({{"updatedAt", "2026-03-10T09:00:00Z"}})->microsecondsSinceEpoch(),
              utc(3, 10).microsecondsSinceEpoch());
    EXPECT_FALSE(ReportingRollupDocument::storedUpdatedAt({{"updatedAt", "soon"}}));
    EXPECT_FALSE(ReportingRollupDocument::storedUpdatedAt({}));
}

TEST_F(ReportingServerSideTest, TwoProcessesWritingOnOneFileLeaveRollupsOfEveryCommit)
{
    // A second backend on the same file, with its own server side: another process as far as the
    // database can tell. Each runs the events of its own commits.
    std::unique_ptr<CloudBackendUnderTest> other = chosenCloudBackendFactory()->open(directory.path(), cloudServerSide(QStringLiteral("root@example.com")));
    // The second backend gets a server side from a call of its own, so the two share the file but
    // no state in memory.
    ASSERT_TRUE(other);
    const std::shared_ptr<CloudDatabase> otherAdmin = other->administrator();
    const LocalDateTime day = utc(3, 10);
    for (int i = 0; i < 20; ++i) {
        // The volumes run from 1 to 20 and are all different, with a sum of 210. A roll-up that
        // misses one commit is therefore off by an amount that tells which one. Every third quote
        // is stainless, seven in all.
        const Offer offer = quote(QStringLiteral("shared%1").arg(i), day, 1.0 + i, 1, i % 3 == 0);
        // Even numbers go through the first backend and odd ones through the second, so neither
        // sees more than half of the commits as its own events.
        const std::shared_ptr<CloudDatabase> &writer = i % 2 == 0 ? admin : otherAdmin;
        ASSERT_EQ(codeOf(writer->set(inRoot("offers/") + offer.id(), FirestoreOfferRepositoryMapping::encodeOffer(offer))), QString());
        offers.push_back(offer);
        // True after the 5th, 10th, 15th and 20th quote.
        if (i % 5 == 4)
            clock->advance(1s); // partly quiet: some recomputes start while others still gather
    }
    // Written by the second backend and read through the first, which works because both use one
    // file.
    const CloudTimestamp lastCommit = valueOf(admin->get(inRoot("offers/shared19"))).updateTime;
    QTest::qWait(50);
    // settleRollups() asks the first backend alone, so this wait has its own condition: the shared
    // event table must be empty and both backends must be idle.
    ASSERT_TRUE(waitUntil([&] {
        if (nothingPending() && !backend->embedded()->isTriggerWorkUnderWay() && !other->embedded()->isTriggerWorkUnderWay())
            return true;
        clock->advance(250ms);
        return false;
    }));
    for (const ReportingPeriodType type : {ReportingPeriodType::Week, ReportingPeriodType::Month}) {
        const ReportingPeriod period = ReportingPeriodResolver::resolve(day, type);
        const CloudDocumentSnapshot stored = rollup(ReportingRollupDocument::documentId(period));
        ASSERT_TRUE(stored.exists) << period.key().toStdString();
        // Whichever process wrote last, the stamp has to be that of the last commit of either one.
        // An earlier stamp would mean that an older recompute had replaced a newer one.
        EXPECT_EQ(stored.get("updatedAt").toTimestamp().microsecondsSinceEpoch(), lastCommit.microsecondsSinceEpoch());
        // The expected figures cover the quotes of both writers, so each process must also have
        // counted what the other one stored.
        expectClientFigures(stored.data, ReportingScopedAggregator::aggregate(offers, {}, period, true, day), period.key().toStdString());
    }
}
