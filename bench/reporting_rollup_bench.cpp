// Recomputing one month's roll-up over a company of 10,000 quotes and 10,000 orders, each order
// with its approval record: what the roll-up writer runs on its worker thread once the quiet
// spell after a burst of writes ends (decoding the three query answers, then aggregating), the
// aggregation alone over records already decoded, and the whole recompute through the embedded
// cloud (three queries, the worker, the transaction) with the longest UI-thread stretch of it.
#include "features/offers/repositories/firestore_offer_repository_mapping.h"
#include "features/orders/repositories/financial_record_cloud_form.h"
#include "features/orders/repositories/firestore_order_repository_mapping.h"
#include "features/reporting/models/reporting_period_resolver.h"
#include "features/reporting/server/reporting_rollup_computation.h"
#include "features/reporting/server/reporting_rollup_scheduler.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_write_batch.h"
#include "platform/cloud/embedded/embedded_cloud_backend.h"
#include "platform/cloud/server/cloud_server_module.h"
#include "repository_bench_samples.h"
#include "support/embedded_bench_cloud.h"
#include "support/ui_slice_meter.h"

#include <QCoroTask>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace quorvalin;

namespace {

constexpr int kRollupBenchRecords = 10000;

// Each record comes 3153.6 seconds after the one before, so 10,000 steps make exactly 365 days;
// record 5000 lies 182.5 days after record 0. Quotes, orders and approval records all count from
// this instant, which keeps the three documents of one i in step.
LocalDateTime rollupBenchInstant(int i)
{
    // Spread over about a year, so that a month holds a twelfth of the records.
    return LocalDateTime(2025, 1, 1, 9, 0, 0, 0, 0, true).addMicroseconds(qint64(i) * 3'153'600'000);
}

// Quote i in its stored form, so that decoding has real input. Every tenth quote revises the one
// before it: offer-19 names offer-18 as its root, and since the root's number then ends in 8, a
// root is never a revision itself.
CloudDocumentSnapshot rollupBenchOffer(int i)
{
    Offer::Fields fields;
    fields.id = QStringLiteral("offer-%1").arg(i);
    fields.offerNumber = fields.id;
    bench::fillRepositorySampleFields(fields, i);
    fields.currency = QStringLiteral("TL");
    fields.priceExclVat = 100000.0 + i;
    fields.priceInclVat = 120000.0 + i;
    fields.date = rollupBenchInstant(i).toQDateTime();
    fields.quantity = 1 + i % 3;
    fields.isStainless = i % 4 == 0;
    fields.isRevision = i % 10 == 9;
    if (fields.isRevision)
        fields.rootOfferId = QStringLiteral("offer-%1").arg(i - 1);
    CloudDocumentSnapshot document;
    document.id = fields.id;
    document.exists = true;
    document.data = FirestoreOfferRepositoryMapping::encodeOffer(Offer(fields));
    return document;
}

// Order i points at quote i and follows it by fixed steps: created one day after the quote,
// approved after two, its stages entered from the third day on, a day apart. Order 7 has 7 % 4 = 3
// stages done, on days 3, 4 and 5, so all of them; order 8 has none.
CloudDocumentSnapshot rollupBenchOrder(int i)
{
    Order::Fields fields;
    fields.id = QStringLiteral("order-%1").arg(i);
    fields.sourceOfferId = QStringLiteral("offer-%1").arg(i);
    fields.sourceOfferNumber = fields.sourceOfferId;
    fields.sourceOfferDate = rollupBenchInstant(i);
    fields.sourceOfferCurrency = QStringLiteral("TL");
    bench::fillRepositorySampleFields(fields, i);
    // One order in twenty is cancelled. A multiple of 20 is also a multiple of 4, so the loop
    // below gives cancelled orders no completed stage.
    fields.status = i % 20 == 0 ? OrderStatus::cancelled : OrderStatus::approved;
    fields.createdAt = rollupBenchInstant(i).addMicroseconds(86'400'000'000);
    fields.approvedByUserId = QStringLiteral("manager");
    fields.approvedAt = rollupBenchInstant(i).addMicroseconds(2 * 86'400'000'000LL);
    fields.productionStageSnapshot = {QStringLiteral("Kesim"), QStringLiteral("Kaynak"), QStringLiteral("Montaj")};
    for (int stage = 0; stage < i % 4; ++stage) {
        OrderProductionStageEntry::Fields entry;
        entry.stageLabel = fields.productionStageSnapshot.value(stage);
        entry.enteredAt = rollupBenchInstant(i).addMicroseconds((3 + stage) * 86'400'000'000LL);
        fields.completedProductionStages.push_back(OrderProductionStageEntry(entry));
    }
    CloudDocumentSnapshot document;
    document.id = fields.id;
    document.exists = true;
    document.data = FirestoreOrderRepositoryMapping::encodeOrder(Order(fields));
    return document;
}

// Approval record of order i, under the order's own id and with the same approval instant. Every
// third one is in USD and carries an exchange rate; the others are in TL and leave the rate unset.
CloudDocumentSnapshot rollupBenchRecord(int i)
{
    FinancialRecord::Fields fields;
    fields.id = QStringLiteral("order-%1").arg(i);
    fields.orderId = fields.id;
    fields.sourceOfferId = QStringLiteral("offer-%1").arg(i);
    fields.sourceOfferNumber = fields.sourceOfferId;
    fields.customerTitle = QStringLiteral("Işık Su Deposu Ltd.");
    fields.currency = i % 3 == 0 ? QStringLiteral("USD") : QStringLiteral("TL");
    if (i % 3 == 0)
        fields.exchangeRate = 35.0;
    fields.priceExclVat = 100000.0 + i;
    fields.priceInclVat = 120000.0 + i;
    fields.approvedAt = rollupBenchInstant(i).addMicroseconds(2 * 86'400'000'000LL);
    FinancialRecordCostSnapshot::Fields cost;
    // The four parts add up to the total set below, 40,000 + 10,000 + 5,000 + 5,000 = 60,000;
    // change them together.
    cost.materialCostTry = 40000;
    cost.productionLaborCostTry = 10000;
    cost.assemblyLaborCostTry = 5000;
    cost.shippingCostTry = 5000;
    cost.totalCostTry = 60000;
    cost.capturedAt = fields.approvedAt;
    fields.costSnapshot = FinancialRecordCostSnapshot(cost);
    CloudDocumentSnapshot document;
    document.id = fields.id;
    document.exists = true;
    document.data = FinancialRecordCloudForm::encode(FinancialRecord(fields));
    return document;
}

// Made on the first call and kept until the program ends, as the library may run a benchmark
// function several times to settle its iteration count. Callers must fetch the documents before
// their timed loop, or its first iteration would pay for encoding 30,000 of them.
const ReportingRollupComputation::Documents &rollupBenchDocuments()
{
    static const ReportingRollupComputation::Documents documents = [] {
        ReportingRollupComputation::Documents made;
        for (int i = 0; i < kRollupBenchRecords; ++i) {
            made.offers.push_back(rollupBenchOffer(i));
            made.orders.push_back(rollupBenchOrder(i));
            made.financialRecords.push_back(rollupBenchRecord(i));
        }
        return made;
    }();
    return documents;
}

// An instant in the middle of June resolves to the whole month. About 822 of the quotes fall in it
// (30 days of 86,400 seconds, divided by 3153.6). The fixed timestamp keeps the input the same
// from run to run.
std::vector<ReportingRollupComputation::Target> rollupBenchMonth()
{
    const ReportingPeriod june = ReportingPeriodResolver::resolve(LocalDateTime(2025, 6, 15, 12, 0, 0, 0, 0, true), ReportingPeriodType::Month);
    return {ReportingRollupComputation::Target{june, CloudTimestamp(1'750'000'000'000'000)}};
}

void BM_RollupRecomputeOneMonth(benchmark::State &state)
{
    const ReportingRollupComputation::Documents &documents = rollupBenchDocuments();
    const std::vector<ReportingRollupComputation::Target> month = rollupBenchMonth();
    for (auto _ : state) {
        std::vector<ReportingRollupComputation::Output> written = ReportingRollupComputation::compute(documents, month);
        benchmark::DoNotOptimize(written);
    }
}
BENCHMARK(BM_RollupRecomputeOneMonth)->Unit(benchmark::kMillisecond);

void BM_RollupAggregateOneMonthDecoded(benchmark::State &state)
{
    // Decoded once outside the loop, which leaves just the aggregation to be timed.
    const ReportingRollupComputation::Records records = ReportingRollupComputation::decode(rollupBenchDocuments());
    const std::vector<ReportingRollupComputation::Target> month = rollupBenchMonth();
    for (auto _ : state) {
        ReportingSummary summary = ReportingRollupComputation::summaryOf(records, month[0].period, month[0].updatedAt);
        benchmark::DoNotOptimize(summary);
    }
}
BENCHMARK(BM_RollupAggregateOneMonthDecoded)->Unit(benchmark::kMillisecond);

// The company's records in an embedded cloud of its own.
struct RollupBenchCloud : bench::EmbeddedBenchCloud {
    RollupBenchCloud()
    {
        // The company and module in this path must match the c1 and modular_tank that the
        // benchmark passes to recomputeNow, or the recompute would find none of these records.
        const QString root = QStringLiteral("companies/c1/modular_tank/root/");
        const ReportingRollupComputation::Documents &documents = rollupBenchDocuments();
        const auto add = [&](const QString &collection, const CloudDocumentSnapshot &document) {
            seed(root + collection + '/' + document.id, document.data);
        };
        for (const CloudDocumentSnapshot &document : documents.offers)
            add(QStringLiteral("offers"), document);
        for (const CloudDocumentSnapshot &document : documents.orders)
            add(QStringLiteral("orders"), document);
        for (const CloudDocumentSnapshot &document : documents.financialRecords)
            add(QStringLiteral("financial_records"), document);
        commitSeed();
    }
};

void BM_RollupRecomputeOneMonthThroughTheStore(benchmark::State &state)
{
    RollupBenchCloud cloud;
    double longestSliceMs = 0;
    for (auto _ : state) {
        bench::UiSliceMeter meter;
        // Holds this function but keeps the event loop turning until the task is done, so the
        // meter can see how long single stretches block it. A new meter per iteration and the
        // maximum taken below make the counter the worst stretch of the run, not an average.
        QCoro::waitFor(ReportingRollupScheduler::recomputeNow(cloud.admin, QStringLiteral("c1"), QStringLiteral("modular_tank"),
                                                              rollupBenchMonth()));
        longestSliceMs = std::max(longestSliceMs, meter.longestMs());
    }
    // The longest stretch the UI thread's event loop was held.
    state.counters["longest_ui_slice_ms"] = longestSliceMs;
}
BENCHMARK(BM_RollupRecomputeOneMonthThroughTheStore)->Unit(benchmark::kMillisecond);

} // namespace
