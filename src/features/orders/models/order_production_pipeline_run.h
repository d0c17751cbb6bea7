#pragma once

#include "common/utils/local_date_time.h"
#include "features/orders/models/order_production_stage_entry.h"
#include "platform/cloud/cloud_map.h"

#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace quorvalin {

// The production pipeline of one revision of an order.
class OrderProductionPipelineRun {
public:
    struct Fields {
        // 0 = the order before any revision.
        int revisionNumber = 0;
        // The stage labels to pass through, copied when the run started.
        QStringList stageSnapshot;
        // In order of completion.
        std::vector<OrderProductionStageEntry> completedStages;
        std::optional<LocalDateTime> startedAt;

        bool operator==(const Fields &other) const = default;
    };

    OrderProductionPipelineRun() = default;
    explicit OrderProductionPipelineRun(Fields fields) : m_fields(std::move(fields)) {}

    const Fields &fields() const { return m_fields; }
    int revisionNumber() const { return m_fields.revisionNumber; }
    const QStringList &stageSnapshot() const { return m_fields.stageSnapshot; }
    const std::vector<OrderProductionStageEntry> &completedStages() const { return m_fields.completedStages; }
    const std::optional<LocalDateTime> &startedAt() const { return m_fields.startedAt; }

    // The same run with other completed stages.
    OrderProductionPipelineRun copyWith(std::vector<OrderProductionStageEntry> completedStages) const
    {
        Fields changed = m_fields;
        changed.completedStages = std::move(completedStages);
        return OrderProductionPipelineRun(std::move(changed));
    }

    // "revisionNumber", then "stageSnapshot" and "completedStages" when not empty and
    // "startedAt" when set; dates as text.
    CloudMap toJson() const;
    // Non-map stage entries are dropped; throws when an entry or a date does not read.
    static OrderProductionPipelineRun fromJson(const CloudMap &map);

    bool operator==(const OrderProductionPipelineRun &other) const = default;

private:
    Fields m_fields;
};

} // namespace quorvalin
