// STUB: owned by the records engineer, who replaces this file whole.
#include "features/orders/models/order_production_pipeline_run.h"

#include <stdexcept>

namespace quorvalin {

CloudMap OrderProductionPipelineRun::toJson() const
{
    return CloudMap{{QStringLiteral("revisionNumber"), CloudValue(qint64(m_fields.revisionNumber))}};
}

OrderProductionPipelineRun OrderProductionPipelineRun::fromJson(const CloudMap &)
{
    throw std::runtime_error("run reader not built yet");
}

} // namespace quorvalin
