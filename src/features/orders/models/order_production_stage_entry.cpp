// STUB: owned by the records engineer, who replaces this file whole.
#include "features/orders/models/order_production_stage_entry.h"

#include <stdexcept>

namespace quorvalin {

bool OrderProductionStageEntry::hasEntryMetadata() const
{
    return m_fields.enteredAt && m_fields.enteredByUserId && m_fields.enteredByUserName && !m_fields.enteredByUserName->isEmpty();
}

CloudMap OrderProductionStageEntry::toJson() const
{
    return CloudMap{{QStringLiteral("stageLabel"), CloudValue(m_fields.stageLabel)}};
}

OrderProductionStageEntry OrderProductionStageEntry::fromJson(const CloudMap &)
{
    throw std::runtime_error("stage entry reader not built yet");
}

} // namespace quorvalin
