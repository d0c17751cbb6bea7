/*
 * Exercises taking back an approved revision, a calculation that returns a new order from the
 * baseline offer, the order, the revision and a number. The revision must be the active one;
 * otherwise a StateError is thrown. The parameterized cases follow the production runs: the
 * reverted run is dropped and an earlier one becomes current again. The remaining tests look at
 * the offer side, where the baseline's terms return and the active offer is either cleared or set
 * to the baseline.
 */
#include "features/order_revisions/services/order_revision_revert_service.h"

#include "platform/errors/state_error.h"
#include "support/offer_record_samples.h"
#include "support/order_store_samples.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvalin {
namespace {

OrderProductionStageEntry revertStage(const QString &label)
{
    OrderProductionStageEntry::Fields f;
    f.stageLabel = label;
    f.enteredAt = LocalDateTime(2025, 5, 1, 8, 0);
    f.enteredByUserId = QStringLiteral("u-stage");
    f.enteredByUserName = QStringLiteral("Ali");
    return OrderProductionStageEntry(std::move(f));
}

// Without completed stages the run counts as not started, which lets a case tell by the count
// whether progress came back together with the stage list.
OrderProductionPipelineRun revertRun(int number, QStringList stages, std::vector<OrderProductionStageEntry> completed = {})
{
    OrderProductionPipelineRun::Fields f;
    f.revisionNumber = number;
    f.stageSnapshot = std::move(stages);
    f.completedStages = std::move(completed);
    return OrderProductionPipelineRun(std::move(f));
}

OrderRevision revertRevision(int number)
{
    OrderRevision::Fields f;
    f.id = QStringLiteral("rev-%1").arg(number);
    f.orderId = QStringLiteral("o-7");
    f.revisionNumber = number;
    f.status = OrderRevisionStatus::approved;
    return OrderRevision(std::move(f));
}

// Size and volume differ on purpose from those of revertOrder, 4 against 6 and 26.4 against 40, so
// a term that was not taken back is noticed.
Offer revertBaselineOffer()
{
    Offer::Fields f = test::sampleOffer(QStringLiteral("18F2A3C4B10")).fields();
    f.aFull = 4;
    f.bFull = 3;
    f.hFull = 2;
    f.volume = 26.4;
    f.priceExclVat = 100000.0;
    f.priceInclVat = 120000.0;
    return Offer(std::move(f));
}

// Both active numbers start out equal, and the active offer carries the same number, such as
// 18F2A3C4B10-R2 for revision 2. The stage snapshot on the order itself matters when no run is
// left to restore from.
Order revertOrder(int active, std::vector<OrderProductionPipelineRun> runs)
{
    return test::storeSampleOrder(QStringLiteral("o-7"), [&](Order::Fields &f) {
        f.status = OrderStatus::approved;
        f.workOrderNumber = 3005;
        f.activeRevisionNumber = active;
        f.activeProductionRevisionNumber = active;
        f.activeSourceOfferId = QStringLiteral("18F2A3C4B10-R%1").arg(active);
        f.aFull = 6;
        f.volume = 40.0;
        f.productionRuns = std::move(runs);
        f.productionStageSnapshot = {QStringLiteral("Cutting"), QStringLiteral("Welding")};
    });
}

struct RevertServiceCase {
    const char *name;
    int active;
    std::vector<OrderProductionPipelineRun> runs;
    // What the order returns to.
    int restoredRunNumber;
    QStringList restoredStages;
    int completedCount;
    // Counts the runs after the revert, including one the service had to build.
    size_t runsLeft;
};

class OrderRevisionRevertServiceRuns : public ::testing::TestWithParam<RevertServiceCase> {};

TEST_P(OrderRevisionRevertServiceRuns, RestoresThePreviousRun)
{
    const RevertServiceCase &c = GetParam();
    const Order order = revertOrder(c.active, c.runs);
    const Order restored = OrderRevisionRevertService::revertApprovedRevision(revertBaselineOffer(), order, revertRevision(c.active), 20.0);
    EXPECT_EQ(restored.activeRevisionNumber(), c.active - 1);
    // The production number is checked apart from the revision number because the two can differ:
    // the revision always goes down by one, while production returns to a run that exists.
    EXPECT_EQ(restored.activeProductionRevisionNumber(), c.restoredRunNumber);
    EXPECT_EQ(restored.productionStageSnapshot(), c.restoredStages);
    EXPECT_EQ(static_cast<int>(restored.completedProductionStages().size()), c.completedCount);
    EXPECT_EQ(restored.productionRuns().size(), c.runsLeft);
    for (const OrderProductionPipelineRun &run : restored.productionRuns())
        EXPECT_NE(run.revisionNumber(), c.active);
}

// In the first two cases the run numbered one lower exists and comes back with its stages and its
// one completed stage. In the third, dropping run 2 leaves run 0 and there is no run 1, so the
// revision becomes 1 while production returns to run 0 with stage A. In the last, dropping run 1
// leaves nothing, and a run 0 is built from the order's own snapshot, Cutting and Welding, with
// nothing completed. That one built run is the one left.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderRevisionRevertServiceRuns,
    ::testing::Values(
        RevertServiceCase{"RevisionOneBackToRunZero", 1,
                   {revertRun(0, {QStringLiteral("Cutting")}, {revertStage(QStringLiteral("Cutting"))}),
                    revertRun(1, {QStringLiteral("Cutting"), QStringLiteral("Welding")})},
                   0, {QStringLiteral("Cutting")}, 1, 1},
        RevertServiceCase{"RevisionTwoBackToRunOne", 2,
                   {revertRun(0, {QStringLiteral("A")}), revertRun(1, {QStringLiteral("B")}, {revertStage(QStringLiteral("B"))}),
                    revertRun(2, {QStringLiteral("C")})},
                   1, {QStringLiteral("B")}, 1, 2},
        RevertServiceCase{"NoRunOfThePreviousRevisionTakesTheLastLeft", 2,
                   {revertRun(0, {QStringLiteral("A")}), revertRun(2, {QStringLiteral("C")})}, 0, {QStringLiteral("A")}, 0, 1},
        RevertServiceCase{"NoRunLeftIsBuiltFromTheOlderFields", 1, {revertRun(1, {QStringLiteral("C")})}, 0,
                   {QStringLiteral("Cutting"), QStringLiteral("Welding")}, 0, 1}),
    [](const ::testing::TestParamInfo<RevertServiceCase> &info) { return std::string(info.param.name); });

// Going from revision 1 to 0 leaves no revision offer in force, so the active offer becomes absent
// rather than pointing at the baseline. Size, volume, price and offer number come from the
// baseline, while the source offer id stays the order's own.
TEST(OrderRevisionRevertServiceTest, RevisionOneClearsTheActiveOfferAndTakesTheBaselineTerms)
{
    const Order order = revertOrder(1, {revertRun(0, {}), revertRun(1, {})});
    const Order restored = OrderRevisionRevertService::revertApprovedRevision(revertBaselineOffer(), order, revertRevision(1), 20.0);
    EXPECT_FALSE(restored.activeSourceOfferId().has_value());
    EXPECT_EQ(restored.fields().aFull, 4);
    EXPECT_DOUBLE_EQ(restored.fields().volume, 26.4);
    EXPECT_EQ(restored.sourceOfferUnitPriceInclVat(), 120000.0);
    EXPECT_EQ(restored.sourceOfferNumber(), QStringLiteral("18F2A3C4B10"));
    EXPECT_EQ(restored.sourceOfferId(), order.sourceOfferId());
}

// Going from 2 to 1 leaves a revision in force, so here the baseline, being the offer of revision
// 1, becomes the active offer.
TEST(OrderRevisionRevertServiceTest, RevisionTwoMakesTheBaselineOfferActive)
{
    const Order order = revertOrder(2, {revertRun(0, {}), revertRun(1, {}), revertRun(2, {})});
    Offer::Fields baseline = revertBaselineOffer().fields();
    baseline.id = QStringLiteral("18F2A3C4B10-R1");
    baseline.offerNumber = baseline.id;
    const Order restored = OrderRevisionRevertService::revertApprovedRevision(Offer(baseline), order, revertRevision(2), 20.0);
    EXPECT_EQ(restored.activeSourceOfferId(), QStringLiteral("18F2A3C4B10-R1"));
    EXPECT_EQ(restored.activeRevisionNumber(), 1);
}

// Runs 0 and 3 exist and revision 3 is active, so taking back 2 would skip over a newer revision.
// The exact message is compared to make sure both numbers are in it, the requested one first.
TEST(OrderRevisionRevertServiceTest, RevisionThatIsNotActiveIsRefusedWithItsNumbers)
{
    const Order order = revertOrder(3, {revertRun(0, {}), revertRun(3, {})});
    try {
        OrderRevisionRevertService::revertApprovedRevision(revertBaselineOffer(), order, revertRevision(2), 20.0);
        FAIL() << "a revert of a revision that is not active went through";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Cannot revert revision 2 while 3 is active."));
    }
}

} // namespace
} // namespace quorvalin
