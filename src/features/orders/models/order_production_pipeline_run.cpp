/*
 * Writes a production run as a map and reads it back, leaving the stage entries to convert
 * themselves in both directions. Empty lists and an unset start are not written, and reading turns
 * those absent keys into empty lists and none again.
 */
#include "features/orders/models/order_production_pipeline_run.h"

#include "features/orders/models/order_json_fields.h"

namespace quorvalin {

namespace {

constexpr const char *kPipelineRunRecord = "Production run";

} // namespace

CloudMap OrderProductionPipelineRun::toJson() const
{
    CloudMap map;
    map.insert(QStringLiteral("revisionNumber"), m_fields.revisionNumber);
    if (!m_fields.stageSnapshot.isEmpty()) {
        CloudArray labels;
        labels.reserve(size_t(m_fields.stageSnapshot.size()));
        for (const QString &label : m_fields.stageSnapshot)
            labels.emplace_back(label);
        map.insert(QStringLiteral("stageSnapshot"), std::move(labels));
    }
    if (!m_fields.completedStages.empty()) {
        CloudArray entries;
        entries.reserve(m_fields.completedStages.size());
        for (const OrderProductionStageEntry &entry : m_fields.completedStages)
            entries.emplace_back(entry.toJson());
        map.insert(QStringLiteral("completedStages"), std::move(entries));
    }
    if (m_fields.startedAt)
        map.insert(QStringLiteral("startedAt"), m_fields.startedAt->toIso8601());
    return map;
}

OrderProductionPipelineRun OrderProductionPipelineRun::fromJson(const CloudMap &map)
{
    Fields fields;
    // An absent or null number means 0, the order before any revision; a value of another kind
    // throws.
    fields.revisionNumber = int(OrderJsonFields::optionalInteger(map, QStringLiteral("revisionNumber"), kPipelineRunRecord).value_or(0));
    // Labels that are not texts are converted, not refused: a stored 3 becomes the label "3".
    fields.stageSnapshot = OrderJsonFields::textsOf(map.find(QStringLiteral("stageSnapshot")));
    const CloudValue *completed = map.find(QStringLiteral("completedStages"));
    // A value that is not a list leaves the stages empty. A map inside the list must read in full,
    // though: one bad entry throws and the whole run is not read.
    if (completed && completed->isArray()) {
        for (const CloudValue &element : completed->toArray()) {
            if (element.isMap())
                fields.completedStages.push_back(OrderProductionStageEntry::fromJson(element.toMap()));
        }
    }
    fields.startedAt = OrderJsonFields::optionalDate(map, QStringLiteral("startedAt"), kPipelineRunRecord);
    return OrderProductionPipelineRun(std::move(fields));
}

} // namespace quorvalin
