/*
 * Converts one completed stage to and from its stored map. Only the label is required, so a record
 * holding nothing else still reads, with the other fields as none.
 */
#include "features/orders/models/order_production_stage_entry.h"

#include "features/orders/models/order_json_fields.h"

namespace quorvalin {

namespace {

constexpr const char *kStageEntryRecord = "Production stage";

} // namespace

bool OrderProductionStageEntry::hasEntryMetadata() const
{
    // The name is tested for presence before it is dereferenced. An empty name counts as unknown,
    // while an empty user id still counts as known.
    return m_fields.enteredAt && m_fields.enteredByUserId && m_fields.enteredByUserName && !m_fields.enteredByUserName->isEmpty();
}

CloudMap OrderProductionStageEntry::toJson() const
{
    CloudMap map;
    // Written even when empty, because fromJson throws without a text under this key.
    map.insert(QStringLiteral("stageLabel"), m_fields.stageLabel);
    if (m_fields.enteredAt)
        map.insert(QStringLiteral("enteredAt"), m_fields.enteredAt->toIso8601());
    if (m_fields.enteredByUserId)
        map.insert(QStringLiteral("enteredByUserId"), *m_fields.enteredByUserId);
    if (m_fields.enteredByUserName)
        map.insert(QStringLiteral("enteredByUserName"), *m_fields.enteredByUserName);
    // A blank note is left out, so it comes back from fromJson as none.
    if (m_fields.completionNotes && !m_fields.completionNotes->trimmed().isEmpty())
        map.insert(QStringLiteral("completionNotes"), *m_fields.completionNotes);
    return map;
}

OrderProductionStageEntry OrderProductionStageEntry::fromJson(const CloudMap &map)
{
    Fields fields;
    fields.stageLabel = OrderJsonFields::requiredText(map, QStringLiteral("stageLabel"), kStageEntryRecord);
    // A time of another kind, or an empty text, is none; the three optional texts below throw on a
    // wrong kind.
    fields.enteredAt = OrderJsonFields::optionalDate(map, QStringLiteral("enteredAt"), kStageEntryRecord);
    fields.enteredByUserId = OrderJsonFields::optionalText(map, QStringLiteral("enteredByUserId"), kStageEntryRecord);
    fields.enteredByUserName = OrderJsonFields::optionalText(map, QStringLiteral("enteredByUserName"), kStageEntryRecord);
    fields.completionNotes = OrderJsonFields::optionalText(map, QStringLiteral("completionNotes"), kStageEntryRecord);
    return OrderProductionStageEntry(std::move(fields));
}

} // namespace quorvalin
