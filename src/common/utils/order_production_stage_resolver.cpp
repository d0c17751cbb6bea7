/*
 * Works out how far an order has come in production from its active run, and writes a changed run
 * back. storedActiveRun picks the run, activeRun builds one from the order's own fields when none
 * is stored, and stageListOf gives its stages. The questions about progress compare how many
 * stages are completed with how many there are. Stages are thus taken to be completed in list
 * order: labels are not matched against each other.
 */
#include "common/utils/order_production_stage_resolver.h"

#include "features/orders/models/order_copy_with.h"

namespace quorvalin::OrderProductionStageResolver {

namespace {

// The stored run of the active production revision, else the last; none without stored runs.
const OrderProductionPipelineRun *storedActiveRun(const Order &order)
{
    const std::vector<OrderProductionPipelineRun> &runs = order.productionRuns();
    if (runs.empty())
        return nullptr;
    for (const OrderProductionPipelineRun &run : runs) {
        if (run.revisionNumber() == order.activeProductionRevisionNumber())
            return &run;
    }
    // With runs of revisions 1 and 2 stored and revision 3 active, the run of revision 2 is used.
    return &runs.back();
}

} // namespace

// Returns a run of its own, so changing the result does not change the order; withActiveRun is the
// way to put it back. An order without stored runs gets one made of its snapshot and completed
// stages.
OrderProductionPipelineRun activeRun(const Order &order)
{
    if (const OrderProductionPipelineRun *stored = storedActiveRun(order))
        return *stored;
    OrderProductionPipelineRun::Fields fields;
    fields.revisionNumber = order.activeProductionRevisionNumber();
    fields.stageSnapshot = order.productionStageSnapshot();
    fields.completedStages = order.completedProductionStages();
    return OrderProductionPipelineRun(std::move(fields));
}

namespace {

// The stage list of a run: its snapshot, else the labels it completed.
QStringList stageListOf(const OrderProductionPipelineRun &run)
{
    if (!run.stageSnapshot().isEmpty())
        return run.stageSnapshot();
    // In this case the list is as long as the completed stages, so no next stage is ever reported,
    // and a run with at least one entry counts as fully completed.
    QStringList labels;
    for (const OrderProductionStageEntry &entry : run.completedStages())
        labels.append(entry.stageLabel());
    return labels;
}

} // namespace

// Gives the counts without copying a run, unlike the functions below. The result holds the address
// of the completed entries, so it must not be used after they are gone.
ActiveRunProgress activeRunProgress(const Order &order)
{
    const OrderProductionPipelineRun *stored = storedActiveRun(order);
    const QStringList &stages = stored ? stored->stageSnapshot() : order.productionStageSnapshot();
    const std::vector<OrderProductionStageEntry> &completed = stored ? stored->completedStages() : order.completedProductionStages();
    // As stageListOf: without a snapshot the labels done so far are the stage list.
    return {stages.isEmpty() ? qsizetype(completed.size()) : stages.size(), &completed};
}

QStringList pipeline(const Order &order)
{
    return stageListOf(activeRun(order));
}

int completedCount(const Order &order)
{
    return int(activeRun(order).completedStages().size());
}

bool isFullyCompleted(const Order &order)
{
    const OrderProductionPipelineRun run = activeRun(order);
    const qsizetype stages = stageListOf(run).size();
    // Without the first test an order with no stages would count as completed, since 0 >= 0. More
    // completed entries than stages still count as completed.
    return stages > 0 && qsizetype(run.completedStages().size()) >= stages;
}

bool hasRemainingStages(const Order &order)
{
    const OrderProductionPipelineRun run = activeRun(order);
    // Not the plain opposite of isFullyCompleted: for an order without stages both are false.
    return qsizetype(run.completedStages().size()) < stageListOf(run).size();
}

std::optional<QString> nextStageLabel(const Order &order)
{
    const OrderProductionPipelineRun run = activeRun(order);
    const QStringList stages = stageListOf(run);
    const qsizetype done = qsizetype(run.completedStages().size());
    // The number of completed stages is also the index of the next one: with 1 of 3 done, index 1
    // is the second stage.
    if (done < stages.size())
        return stages.at(done);
    return std::nullopt;
}

bool isNextStageLast(const Order &order)
{
    const OrderProductionPipelineRun run = activeRun(order);
    const qsizetype stages = stageListOf(run).size();
    const qsizetype done = qsizetype(run.completedStages().size());
    // True when exactly one stage is left, as with 2 of 3 done: 3 == 2 + 1.
    return done < stages && stages == done + 1;
}

std::optional<OrderProductionStageEntry> lastCompletedEntry(const Order &order)
{
    const OrderProductionPipelineRun run = activeRun(order);
    if (run.completedStages().empty())
        return std::nullopt;
    return run.completedStages().back();
}

QString labelAt(int index, const Order &order)
{
    const OrderProductionPipelineRun run = activeRun(order);
    if (index < 0)
        return {};
    // For a completed stage the label recorded with its entry wins over the snapshot; later
    // positions come from the stage list. An index outside both gives an empty text.
    if (size_t(index) < run.completedStages().size())
        return run.completedStages().at(size_t(index)).stageLabel();
    const QStringList stages = stageListOf(run);
    return index < stages.size() ? stages.at(index) : QString();
}

bool isInProduction(const Order &order)
{
    if (order.status() != OrderStatus::approved)
        return false;
    const OrderProductionPipelineRun run = activeRun(order);
    const qsizetype stages = stageListOf(run).size();
    const qsizetype done = qsizetype(run.completedStages().size());
    // Both ends are left out: of three stages, 1 or 2 done is in production, 0 or 3 is not.
    return stages > 0 && done > 0 && done < stages;
}

bool matchesInProductionFilter(const Order &order)
{
    // Wider than isInProduction: an approved order with stages but none completed yet also
    // matches.
    return order.status() == OrderStatus::approved && !pipeline(order).isEmpty() && !isFullyCompleted(order);
}

Order withActiveRun(const Order &order, const OrderProductionPipelineRun &run)
{
    std::vector<OrderProductionPipelineRun> runs = order.productionRuns();
    // Storing a first run makes the list non-empty, and the order's own fields are then no longer
    // read for progress. Their state is therefore saved as a run first; if the given run has the
    // same revision, it replaces that one below.
    if (runs.empty())
        runs.push_back(activeRun(order));
    bool replaced = false;
    for (OrderProductionPipelineRun &existing : runs) {
        // The revision number identifies a run: the first match is overwritten in place, and a run
        // with a new number goes to the end.
        if (existing.revisionNumber() == run.revisionNumber()) {
            existing = run;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        runs.push_back(run);

    OrderReplacements with;
    with.productionRuns = std::move(runs);
    // The order also holds the snapshot and completed stages outside its runs. They follow the
    // given run only when it is of the active revision; a run of another revision must not
    // overwrite them.
    if (run.revisionNumber() == order.activeProductionRevisionNumber()) {
        with.productionStageSnapshot = run.stageSnapshot();
        with.completedProductionStages = run.completedStages();
    }
    return OrderCopyWith::copyWith(order, with);
}

} // namespace quorvalin::OrderProductionStageResolver
