/*
 * Builds the timeline by comparing each stage's index with the resolver's completed count, so
 * completed, current and undo states all follow from that one number. The stage entries of the
 * active run add only the metadata text.
 */
#include "features/orders/pages/order_detail/order_detail_timeline.h"

#include "common/utils/order_production_stage_resolver.h"
#include "features/orders/utils/order_production_stage_display.h"

#include <QStringList>
#include <QVariantMap>

#include <vector>

namespace quorvalin {

QVariantList OrderDetailTimeline::rows(const Order &order, bool mayRevert, const QString &language)
{
    const QStringList pipeline = OrderProductionStageResolver::pipeline(order);
    const int completed = OrderProductionStageResolver::completedCount(order);
    const std::vector<OrderProductionStageEntry> entries = OrderProductionStageResolver::activeRun(order).completedStages();
    QVariantList rows;
    for (int index = 0; index < pipeline.size(); ++index) {
        // With five stages and a count of 2, rows 0 and 1 are completed, row 2 is current and row
        // 1 may show undo. At a count of 5 no row is current.
        const bool isCompleted = index < completed;
        // There can be fewer entries than completed stages; such a stage gets an empty line.
        const QString meta = isCompleted && index < static_cast<int>(entries.size())
                                 ? OrderProductionStageDisplay::metadataLine(entries.at(static_cast<std::size_t>(index)), language)
                                 : QString();
        rows.append(QVariantMap{{QStringLiteral("label"), OrderProductionStageResolver::labelAt(index, order)},
                                {QStringLiteral("meta"), meta},
                                {QStringLiteral("isCompleted"), isCompleted},
                                {QStringLiteral("isCurrent"), index == completed},
                                {QStringLiteral("isLast"), index == pipeline.size() - 1},
                                {QStringLiteral("showsUndo"), index == completed - 1 && mayRevert}});
    }
    return rows;
}

} // namespace quorvalin
