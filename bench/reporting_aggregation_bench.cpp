#include "features/reporting/models/reporting_period_resolver.h"
#include "features/reporting/services/reporting_scoped_aggregator.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace quorvalin;

namespace {

// Quotes and orders an hour and a half apart over about 20 months, in local time as the records
// hold them; every fifth quote a revision of the one before, every third linked to an order; the
// orders with a five-stage pipeline in every state of progress, a tenth cancelled.
struct ReportingBenchRecords {
    std::vector<Offer> quotes;
    std::vector<Order> orders;
};

const ReportingBenchRecords &reportingBenchRecords()
{
    static const ReportingBenchRecords records = [] {
        constexpr int kCount = 10000;
        const QDateTime newest(QDate(2026, 12, 16), QTime(17, 0), Qt::LocalTime);
        const QStringList stages{QStringLiteral("Kesim"), QStringLiteral("Büküm"), QStringLiteral("Kaynak"),
                                 QStringLiteral("Boya"), QStringLiteral("Teslim")};
        ReportingBenchRecords made;
        made.quotes.reserve(kCount);
        made.orders.reserve(kCount);
        for (int i = 0; i < kCount; ++i) {
            const QDateTime at = newest.addSecs(-qint64(i) * 5400);
            Offer::Fields quote;
            quote.id = QStringLiteral("offer-%1").arg(i);
            quote.date = at;
            quote.volume = 5 + i % 40;
            quote.quantity = i % 4;
            quote.isStainless = i % 3 == 0;
            if (i % 5 == 4) {
                quote.isRevision = true;
                quote.rootOfferId = QStringLiteral("offer-%1").arg(i - 1);
            }
            if (i % 3 == 0)
                quote.linkedOrderId = QStringLiteral("order-%1").arg(i);
            made.quotes.push_back(Offer(std::move(quote)));

            Order::Fields order;
            order.id = QStringLiteral("order-%1").arg(i);
            order.createdAt = LocalDateTime::fromQDateTime(at.addSecs(3600));
            order.sourceOfferId = QStringLiteral("offer-%1").arg(i);
            if (i % 7 == 0)
                order.activeSourceOfferId = QStringLiteral("offer-%1").arg(i + 4);
            order.volume = 5 + i % 40;
            order.isStainless = i % 3 == 0;
            order.status = i % 10 == 0 ? OrderStatus::cancelled : OrderStatus::approved;
            OrderProductionPipelineRun::Fields run;
            run.stageSnapshot = stages;
            for (int done = 0; done < i % 6; ++done) {
                OrderProductionStageEntry::Fields entry;
                entry.stageLabel = stages.at(done);
                entry.enteredAt = order.createdAt.addMicroseconds(qint64(done + 1) * 86400 * 1000000);
                run.completedStages.push_back(OrderProductionStageEntry(std::move(entry)));
            }
            order.productionRuns = {OrderProductionPipelineRun(std::move(run))};
            made.orders.push_back(Order(std::move(order)));
        }
        return made;
    }();
    return records;
}

// The six periods of a trend, oldest first, ending with the one that holds 10 December 2026.
std::vector<ReportingPeriod> reportingBenchTrend(ReportingPeriodType type)
{
    std::vector<ReportingPeriod> periods{
        ReportingPeriodResolver::resolve(LocalDateTime(2026, 12, 10, 12, 0, 0, 0, 0, true), type)};
    while (periods.size() < 6)
        periods.insert(periods.begin(), ReportingPeriodResolver::previous(periods.front()));
    return periods;
}

const LocalDateTime kReportingBenchNow(2026, 12, 16, 18, 0, 0, 0, 0, true);

// The device-side trend of a sales user: the full aggregation of the six periods over 10,000
// quotes and 10,000 orders in one pass. Goal: 16 ms in all.
void BM_ReportingScopedTrend(benchmark::State &state)
{
    const ReportingBenchRecords &records = reportingBenchRecords();
    const std::vector<ReportingPeriod> periods = reportingBenchTrend(ReportingPeriodType(state.range(0)));
    for (auto _ : state) {
        std::vector<ReportingSummary> summaries =
            ReportingScopedAggregator::aggregateEach(records.quotes, records.orders, periods, true, kReportingBenchNow);
        benchmark::DoNotOptimize(summaries);
    }
}
BENCHMARK(BM_ReportingScopedTrend)
    ->ArgName("type")
    ->Arg(int(ReportingPeriodType::Week))
    ->Arg(int(ReportingPeriodType::Month))
    ->Arg(int(ReportingPeriodType::Year))
    ->Unit(benchmark::kMillisecond);

// The same six periods one aggregation at a time, for comparison: each pass walks every record.
void BM_ReportingScopedTrendPeriodByPeriod(benchmark::State &state)
{
    const ReportingBenchRecords &records = reportingBenchRecords();
    const std::vector<ReportingPeriod> periods = reportingBenchTrend(ReportingPeriodType::Month);
    for (auto _ : state) {
        for (const ReportingPeriod &period : periods) {
            ReportingSummary summary =
                ReportingScopedAggregator::aggregate(records.quotes, records.orders, period, true, kReportingBenchNow);
            benchmark::DoNotOptimize(summary);
        }
    }
}
BENCHMARK(BM_ReportingScopedTrendPeriodByPeriod)->Unit(benchmark::kMillisecond);

// The production-only trend of an operations user over the same orders.
void BM_ReportingProductionOnlyTrend(benchmark::State &state)
{
    const ReportingBenchRecords &records = reportingBenchRecords();
    const std::vector<ReportingPeriod> periods = reportingBenchTrend(ReportingPeriodType::Month);
    for (auto _ : state) {
        std::vector<ReportingSummary> summaries =
            ReportingScopedAggregator::aggregateEach({}, records.orders, periods, false, kReportingBenchNow);
        benchmark::DoNotOptimize(summaries);
    }
}
BENCHMARK(BM_ReportingProductionOnlyTrend)->Unit(benchmark::kMillisecond);

} // namespace
