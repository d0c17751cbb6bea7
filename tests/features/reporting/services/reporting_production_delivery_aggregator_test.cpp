/*
 * Checks how an order's completed stages are judged as production or delivery within one period,
 * and how those judgements add up over a list of orders. A table of stage times is turned into
 * orders of two shapes, one with a production run and one with the order's own stage fields, and
 * both have to give the same pair of flags. Further tests pick between two runs by the active
 * revision number and sum volumes over orders of differing status. The cases share one fixed week,
 * with times before it, in it or exactly on its bounds.
 */
#include "features/reporting/services/reporting_production_delivery_aggregator.h"

#include "features/reporting/models/reporting_period_resolver.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quorvalin {
namespace {

LocalDateTime deliveryUtc(int year, int month, int day, int hour = 0)
{
    return LocalDateTime(year, month, day, hour, 0, 0, 0, 0, true);
}

// Week 10 of 2026: 1 March 21:00 UTC to 8 March 21:00 UTC.
ReportingPeriod deliveryWeek()
{
    return ReportingPeriodResolver::resolve(deliveryUtc(2026, 3, 4), ReportingPeriodType::Week);
}

const LocalDateTime kBeforeWeek = deliveryUtc(2026, 2, 20);
const LocalDateTime kInWeek = deliveryUtc(2026, 3, 4);

// Each entry gets the same label, which matches none of the names deliveryStages() makes, so the
// expected results rest on an entry's place in the list and its time, not on its label.
OrderProductionStageEntry deliveryEntry(std::optional<LocalDateTime> at)
{
    OrderProductionStageEntry::Fields fields;
    fields.stageLabel = QStringLiteral("Stage");
    fields.enteredAt = at;
    return OrderProductionStageEntry(std::move(fields));
}

// A count of 0 gives an empty list, which is how the table describes an order without a stage
// list.
QStringList deliveryStages(int count)
{
    QStringList stages;
    for (int index = 0; index < count; ++index)
        stages.append(QStringLiteral("Stage %1").arg(index + 1));
    return stages;
}

struct DeliveryCase {
    const char *name;
    int pipelineStages;
    std::vector<std::optional<LocalDateTime>> entries;
    // The first flag is production, the second delivery.
    ReportingProductionDeliveryAggregator::Contribution expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DeliveryCase; a failure then shows the case's name.
void PrintTo(const DeliveryCase &c, std::ostream *out)
{
    *out << c.name;
}

std::vector<DeliveryCase> deliveryCases()
{
    const LocalDateTime weekEnd = deliveryUtc(2026, 3, 8, 21);
    const LocalDateTime weekStart = deliveryUtc(2026, 3, 1, 21);
    // Positions in the names count from 0. In the first row the entries at 2 and 3 fall in the
    // week: 2 is short of the last index 3 and gives production, 3 reaches it and gives delivery.
    // With two stages the last index is 1, so a third entry at index 2 is past it and still a
    // delivery.
    return {
        {"positions 2 and 3 of 4 in the period", 4, {kBeforeWeek, kBeforeWeek, kInWeek, kInWeek}, {true, true}},
        {"a production step only", 4, {kBeforeWeek, kInWeek}, {true, false}},
        {"the last position only", 3, {kBeforeWeek, kBeforeWeek, kInWeek}, {false, true}},
        {"an entry at the period's end does not count", 3, {weekEnd}, {false, false}},
        {"an entry at the period's start counts", 3, {weekStart}, {true, false}},
        {"entries before the period", 3, {kBeforeWeek, kBeforeWeek}, {false, false}},
        {"an entry without a time", 3, {std::nullopt, kBeforeWeek}, {false, false}},
        {"no completed entries", 3, {}, {false, false}},
        {"positions beyond the pipeline are deliveries", 2, {kBeforeWeek, kBeforeWeek, kInWeek}, {false, true}},
        {"a one-stage pipeline delivers at once", 1, {kInWeek}, {false, true}},
        // Without a stage list the labels done so far are the pipeline: the last entry delivers.
        {"no stage list", 0, {kInWeek, kInWeek}, {true, true}},
    };
}

class ReportingProductionDeliveryContributionTest : public testing::TestWithParam<DeliveryCase> {};

TEST_P(ReportingProductionDeliveryContributionTest, PositionsInTheActiveRunDecide)
{
    const DeliveryCase &c = GetParam();
    std::vector<OrderProductionStageEntry> entries;
    for (const std::optional<LocalDateTime> &at : c.entries)
        entries.push_back(deliveryEntry(at));
    // As the order's run, and as the mirror fields of an order stored before runs.
    OrderProductionPipelineRun::Fields run;
    run.stageSnapshot = deliveryStages(c.pipelineStages);
    run.completedStages = entries;
    Order::Fields withRun;
    withRun.productionRuns = {OrderProductionPipelineRun(run)};
    Order::Fields legacy;
    legacy.productionStageSnapshot = deliveryStages(c.pipelineStages);
    legacy.completedProductionStages = entries;
    for (const Order &order : {Order(withRun), Order(legacy)})
        EXPECT_EQ(ReportingProductionDeliveryAggregator::contributionForOrder(order, deliveryWeek()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Entries, ReportingProductionDeliveryContributionTest, testing::ValuesIn(deliveryCases()));

// Revision 0 has one entry of three stages in the week, a production step; revision 1 has its
// second of two there, a delivery. Mixing the runs would set both flags, so each expectation also
// shows that the other run is left out.
TEST(ReportingProductionDeliveryAggregatorTest, TheActiveProductionRevisionsRunCounts)
{
    OrderProductionPipelineRun::Fields first;
    first.revisionNumber = 0;
    first.stageSnapshot = deliveryStages(3);
    first.completedStages = {deliveryEntry(kInWeek)};
    OrderProductionPipelineRun::Fields second;
    second.revisionNumber = 1;
    second.stageSnapshot = deliveryStages(2);
    second.completedStages = {deliveryEntry(kBeforeWeek), deliveryEntry(kInWeek)};
    Order::Fields fields;
    fields.productionRuns = {OrderProductionPipelineRun(first), OrderProductionPipelineRun(second)};
    fields.activeProductionRevisionNumber = 1;
    EXPECT_EQ(ReportingProductionDeliveryAggregator::contributionForOrder(Order(fields), deliveryWeek()),
              (ReportingProductionDeliveryAggregator::Contribution{false, true}));
    fields.activeProductionRevisionNumber = 0;
    EXPECT_EQ(ReportingProductionDeliveryAggregator::contributionForOrder(Order(fields), deliveryWeek()),
              (ReportingProductionDeliveryAggregator::Contribution{true, false}));
}

TEST(ReportingProductionDeliveryAggregatorTest, SumsVolumesOfOrdersThatAreNotCancelled)
{
    const auto order = [](double volume, OrderStatus status, std::vector<std::optional<LocalDateTime>> times) {
        Order::Fields fields;
        fields.volume = volume;
        fields.status = status;
        fields.productionStageSnapshot = deliveryStages(2);
        for (const std::optional<LocalDateTime> &at : times)
            fields.completedProductionStages.push_back(deliveryEntry(at));
        return Order(fields);
    };
    const std::vector<Order> orders = {
        order(5, OrderStatus::approved, {kInWeek}),                  // produced
        order(7, OrderStatus::approved, {kInWeek, kInWeek}),         // both
        order(11, OrderStatus::pendingApproval, {kBeforeWeek, kInWeek}), // delivered
        order(13, OrderStatus::cancelled, {kInWeek, kInWeek}),       // nothing
        order(17, OrderStatus::approved, {kBeforeWeek}),             // nothing
    };
    // Produced are the volumes 5 and 7, so 2 orders and 12; delivered are 7 and 11, so 2 orders
    // and 18. The order of 7 counts on both sides.
    EXPECT_EQ(ReportingProductionDeliveryAggregator::aggregate(orders, deliveryWeek()),
              (ReportingProductionDeliveryStats{2, 12, 2, 18}));
    EXPECT_EQ(ReportingProductionDeliveryAggregator::aggregate({}, deliveryWeek()), ReportingProductionDeliveryStats{});
}

} // namespace
} // namespace quorvalin
