/*
 * Checks how production progress is worked out from an order. An order may carry production runs;
 * without them, its own snapshot and completed entries, the mirror fields, stand in for a run. The
 * helpers build both forms from plain label lists, marking the leading labels as completed. The
 * tests go from reading to writing: progress flags, the choice of the active run, stage labels,
 * and last the storing of a changed run, where the runs and the mirror have to stay in step.
 */
#include "common/utils/order_production_stage_resolver.h"

#include "support/order_record_samples.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// With the first three stages completed, the next one is index 3, "Galvaniz", which is neither the
// first nor the last.
const QStringList kStageResolverEight = {"Sac Kesim", "Büküm", "Kaynak", "Galvaniz", "Boya", "Paketleme", "Sevkiyat", "Montaj"};

// Only the label is filled in; the optional details stay empty, so two entries made from the same
// label are equal. The comparisons of runs and entries below depend on that.
OrderProductionStageEntry stageResolverEntry(const QString &label)
{
    return OrderProductionStageEntry({label, std::nullopt, std::nullopt, std::nullopt, std::nullopt});
}

std::vector<OrderProductionStageEntry> stageResolverEntries(const QStringList &labels)
{
    std::vector<OrderProductionStageEntry> entries;
    for (const QString &label : labels)
        entries.push_back(stageResolverEntry(label));
    return entries;
}

// An order without runs whose mirror fields hold the stages.
Order stageResolverOrder(OrderStatus status, const QStringList &snapshot, int completed)
{
    // The completed entries are the first labels of the snapshot: 3 of the eight gives "Sac
    // Kesim", "Büküm" and "Kaynak". The count must not be negative, since mid() takes a length of
    // -1 as everything to the end.
    Order::Fields f = test::newOrderFields();
    f.status = status;
    f.productionStageSnapshot = snapshot;
    f.completedProductionStages = stageResolverEntries(snapshot.mid(0, completed));
    return Order(std::move(f));
}

// Fields not set here keep their defaults. The write-back test relies on this when it compares
// such a run with the one made from an order's mirror fields.
OrderProductionPipelineRun stageResolverRun(int revision, const QStringList &snapshot, int completed)
{
    OrderProductionPipelineRun::Fields f;
    f.revisionNumber = revision;
    f.stageSnapshot = snapshot;
    f.completedStages = stageResolverEntries(snapshot.mid(0, completed));
    return OrderProductionPipelineRun(std::move(f));
}

// Being in production takes an approved order with at least one stage completed and one left. The
// filter is wider and also accepts an approved order with nothing done yet. Remaining stages
// ignore the status: the cancelled order still reports "Montaj" as its next and last stage, though
// it is not in production.
TEST(OrderProductionStageResolverTest, ProgressFlagsFollowTheActiveRun)
{
    struct Case {
        const char *name;
        Order order;
        QStringList pipeline;
        int completed;
        bool fullyCompleted;
        bool remaining;
        std::optional<QString> next;
        bool nextIsLast;
        bool inProduction;
        bool inProductionFilter;
    };
    const QStringList two = {"Kesim", "Montaj"};
    Order::Fields labelsOnly = test::newOrderFields();
    labelsOnly.status = OrderStatus::approved;
    // The run's own snapshot is empty, so the pipeline has to come from the labels of its
    // completed entries. Two labels, both completed, make the run fully completed with no next
    // stage.
    labelsOnly.productionRuns = {OrderProductionPipelineRun({0, {}, stageResolverEntries(two), std::nullopt})};
    // After the pipeline each row gives the completed count, fully completed, remaining, next
    // label, next is last, in production and the filter. An empty pipeline, 0 of 0, counts neither
    // as fully completed nor as having stages left.
    const Case cases[] = {
        {"three of eight without runs", stageResolverOrder(OrderStatus::approved, kStageResolverEight, 3), kStageResolverEight, 3,
         false, true, QStringLiteral("Galvaniz"), false, true, true},
        {"pending without stages", stageResolverOrder(OrderStatus::pendingApproval, {}, 0), {}, 0, false, false, std::nullopt,
         false, false, false},
        {"approved with an empty stage list", stageResolverOrder(OrderStatus::approved, {}, 0), {}, 0, false, false, std::nullopt,
         false, false, false},
        {"approved, nothing done", stageResolverOrder(OrderStatus::approved, two, 0), two, 0, false, true, QStringLiteral("Kesim"),
         false, false, true},
        {"approved, the last stage next", stageResolverOrder(OrderStatus::approved, two, 1), two, 1, false, true,
         QStringLiteral("Montaj"), true, true, true},
        {"all done", stageResolverOrder(OrderStatus::approved, two, 2), two, 2, true, false, std::nullopt, false, false, false},
        {"cancelled half way", stageResolverOrder(OrderStatus::cancelled, two, 1), two, 1, false, true, QStringLiteral("Montaj"),
         true, false, false},
        {"run with labels only in its entries", Order(labelsOnly), two, 2, true, false, std::nullopt, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OrderProductionStageResolver::pipeline(c.order), c.pipeline);
        EXPECT_EQ(OrderProductionStageResolver::completedCount(c.order), c.completed);
        const OrderProductionStageResolver::ActiveRunProgress progress = OrderProductionStageResolver::activeRunProgress(c.order);
        EXPECT_EQ(progress.stageCount, c.pipeline.size());
        // The progress holds a pointer to the completed entries, so it is dereferenced to compare
        // the contents with those of the active run.
        EXPECT_EQ(*progress.completedStages, OrderProductionStageResolver::activeRun(c.order).completedStages());
        EXPECT_EQ(OrderProductionStageResolver::isFullyCompleted(c.order), c.fullyCompleted);
        EXPECT_EQ(OrderProductionStageResolver::hasRemainingStages(c.order), c.remaining);
        EXPECT_EQ(OrderProductionStageResolver::nextStageLabel(c.order), c.next);
        EXPECT_EQ(OrderProductionStageResolver::isNextStageLast(c.order), c.nextIsLast);
        EXPECT_EQ(OrderProductionStageResolver::isInProduction(c.order), c.inProduction);
        EXPECT_EQ(OrderProductionStageResolver::matchesInProductionFilter(c.order), c.inProductionFilter);
    }
}

TEST(OrderProductionStageResolverTest, TheActiveRunIsTheActiveRevisionsElseTheLastElseTheMirror)
{
    const Order mirror = stageResolverOrder(OrderStatus::approved, kStageResolverEight, 3);
    Order::Fields mirrorFields = mirror.fields();
    // With no run to look up, the run is built from the mirror fields and takes the order's active
    // revision number, here 4. It has no start time, as the mirror supplies none.
    mirrorFields.activeProductionRevisionNumber = 4;
    const OrderProductionPipelineRun synthesised = OrderProductionStageResolver::activeRun(Order(mirrorFields));
    EXPECT_EQ(synthesised.revisionNumber(), 4);
    EXPECT_EQ(synthesised.stageSnapshot(), kStageResolverEight);
    EXPECT_EQ(synthesised.completedStages().size(), 3u);
    EXPECT_EQ(synthesised.startedAt(), std::nullopt);

    Order::Fields f = test::newOrderFields();
    f.status = OrderStatus::approved;
    // The revisions are 0, 1 and 1. Revision 1 must give index 1, the first match, with "C"
    // completed and "D" next; the second run of that revision is there to catch a search that
    // takes the last match.
    f.productionRuns = {stageResolverRun(0, {"A", "B"}, 2), stageResolverRun(1, {"C", "D", "E"}, 1),
                        stageResolverRun(1, {"duplicate"}, 0)};
    f.activeProductionRevisionNumber = 1;
    EXPECT_EQ(OrderProductionStageResolver::activeRun(Order(f)), f.productionRuns.at(1));
    // The order needs a name here because the progress points into it: the address must be that of
    // the list inside the stored run, not of a copy. An order therefore has to outlive the
    // progress read from it.
    const Order active(f);
    EXPECT_EQ(OrderProductionStageResolver::activeRunProgress(active).stageCount, 3);
    EXPECT_EQ(OrderProductionStageResolver::activeRunProgress(active).completedStages, &active.productionRuns().at(1).completedStages());
    EXPECT_EQ(OrderProductionStageResolver::nextStageLabel(Order(f)), QStringLiteral("D"));
    // No run has revision 2, so the last run in the list is used, index 2.
    f.activeProductionRevisionNumber = 2;
    EXPECT_EQ(OrderProductionStageResolver::activeRun(Order(f)), f.productionRuns.at(2));
    // Revision 0 exists and both of its stages are completed, so the later, unfinished runs must
    // not count.
    f.activeProductionRevisionNumber = 0;
    EXPECT_TRUE(OrderProductionStageResolver::isFullyCompleted(Order(f)));
}

TEST(OrderProductionStageResolverTest, LabelsOfCompletedStagesAreTheOnesTheyWereCompletedUnder)
{
    Order::Fields f = test::newOrderFields();
    f.status = OrderStatus::approved;
    f.productionStageSnapshot = {"Laser Cut", "Bend", "Weld"};
    // The stage was completed as "Sac Kesim" while the snapshot now says "Laser Cut". For a
    // completed index the entry's label wins, so 0 gives "Sac Kesim"; 1 and 2 are still open and
    // come from the snapshot. Indexes outside the pipeline, such as -1 and 3, give an empty label.
    f.completedProductionStages = {stageResolverEntry("Sac Kesim")};
    const Order order(f);
    const std::pair<int, QString> cases[] = {{-1, ""}, {0, "Sac Kesim"}, {1, "Bend"}, {2, "Weld"}, {3, ""}, {99, ""}};
    for (const auto &[index, label] : cases)
        EXPECT_EQ(OrderProductionStageResolver::labelAt(index, order), label) << index;
    EXPECT_EQ(OrderProductionStageResolver::lastCompletedEntry(order), stageResolverEntry("Sac Kesim"));
    EXPECT_EQ(OrderProductionStageResolver::lastCompletedEntry(stageResolverOrder(OrderStatus::approved, {"A"}, 0)), std::nullopt);
}

TEST(OrderProductionStageResolverTest, WritingARunBackReplacesOrAppendsAndMirrorsOnlyTheActiveRevision)
{
    const Order runless = stageResolverOrder(OrderStatus::approved, kStageResolverEight, 3);

    // Same revision as the active one: one run stored, mirror updated.
    const OrderProductionPipelineRun advanced = stageResolverRun(0, kStageResolverEight, 4);
    // The order had no stored run. As the new run has the active revision, it takes the place of
    // the one built from the mirror instead of joining it, and the completed count goes from 3 to
    // 4.
    const Order same = OrderProductionStageResolver::withActiveRun(runless, advanced);
    ASSERT_EQ(same.productionRuns().size(), 1u);
    EXPECT_EQ(same.productionRuns().front(), advanced);
    EXPECT_EQ(same.completedProductionStages().size(), 4u);
    EXPECT_EQ(same.productionStageSnapshot(), kStageResolverEight);
    EXPECT_EQ(OrderProductionStageResolver::completedCount(same), 4);

    // Another revision: appended beside the synthesised run, mirror untouched.
    const OrderProductionPipelineRun revision = stageResolverRun(1, {"X", "Y"}, 1);
    // The run built from the mirror, three of eight completed, has to be stored as well. With
    // revision 1 alone in the list, looking up the active revision 0 would fall back to the last
    // run and pick the wrong one.
    const Order other = OrderProductionStageResolver::withActiveRun(runless, revision);
    ASSERT_EQ(other.productionRuns().size(), 2u);
    EXPECT_EQ(other.productionRuns().at(0), stageResolverRun(0, kStageResolverEight, 3));
    EXPECT_EQ(other.productionRuns().at(1), revision);
    EXPECT_EQ(other.completedProductionStages(), runless.completedProductionStages());
    EXPECT_EQ(other.productionStageSnapshot(), runless.productionStageSnapshot());

    // Only the first run of the revision is replaced; the others stay.
    Order::Fields f = runless.fields();
    f.productionRuns = {stageResolverRun(0, {"A"}, 1), stageResolverRun(1, {"B", "C"}, 0), stageResolverRun(1, {"Z"}, 0)};
    // Revision 1 is now the active one, so writing it back also changes the mirror: the eight
    // stages of the starting order give way to "B" and "C", with one completed.
    f.activeProductionRevisionNumber = 1;
    const OrderProductionPipelineRun done = stageResolverRun(1, {"B", "C"}, 1);
    const Order replaced = OrderProductionStageResolver::withActiveRun(Order(f), done);
    ASSERT_EQ(replaced.productionRuns().size(), 3u);
    EXPECT_EQ(replaced.productionRuns().at(1), done);
    EXPECT_EQ(replaced.productionRuns().at(2), f.productionRuns.at(2));
    EXPECT_EQ(replaced.productionStageSnapshot(), QStringList({"B", "C"}));
    EXPECT_EQ(replaced.completedProductionStages().size(), 1u);
    // Everything else is carried over.
    EXPECT_EQ(replaced.id(), runless.id());
    EXPECT_EQ(replaced.status(), OrderStatus::approved);
}

} // namespace
