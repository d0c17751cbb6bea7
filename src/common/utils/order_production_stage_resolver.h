#pragma once

#include "features/orders/models/order.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quorvalin {

// Reads an order's production fields: the active run, its stage list and progress. Pure.
namespace OrderProductionStageResolver {

// The first run of the active production revision, else the last run; an order without runs
// gets one made from its mirror fields (stored only when written back).
OrderProductionPipelineRun activeRun(const Order &order);
// The active run's stage count and completed entries read in place, without a copy of the run,
// for passes over every order; the entries live as long as the order.
struct ActiveRunProgress {
    qsizetype stageCount = 0;
    const std::vector<OrderProductionStageEntry> *completedStages = nullptr;
};
ActiveRunProgress activeRunProgress(const Order &order);
QStringList pipeline(const Order &order);
int completedCount(const Order &order);
bool isFullyCompleted(const Order &order);
bool hasRemainingStages(const Order &order);
std::optional<QString> nextStageLabel(const Order &order);
bool isNextStageLast(const Order &order);
std::optional<OrderProductionStageEntry> lastCompletedEntry(const Order &order);
// The completed entry's label for a completed stage, else the stage list's; "" out of range.
QString labelAt(int index, const Order &order);
// Approved, at least one stage done and at least one left (the list badge).
bool isInProduction(const Order &order);
// Approved with stages and not fully completed (the list filter).
bool matchesInProductionFilter(const Order &order);
// The order with the run written into its runs (and into the mirror fields when the run is the
// active production revision's).
Order withActiveRun(const Order &order, const OrderProductionPipelineRun &run);

} // namespace OrderProductionStageResolver

} // namespace quorvalin
