#pragma once

#include "features/orders/models/order_production_stage_entry.h"

#include <QString>

namespace quorvalin {

namespace OrderProductionStageDisplay {

// "{user} · {datetime}" and, with notes, a second line "Completion notes: {notes}"; "" for an
// entry without metadata.
QString metadataLine(const OrderProductionStageEntry &entry, const QString &numberLanguage);

} // namespace OrderProductionStageDisplay

} // namespace quorvalin
