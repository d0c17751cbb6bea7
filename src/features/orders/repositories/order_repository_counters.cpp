#include "features/orders/repositories/order_repository_counters.h"

#include "platform/errors/format_error.h"

#include <cmath>

namespace quorvalin::OrderRepositoryCounters {

std::int64_t nextWorkOrderNumber(const std::optional<CloudMap> &counter)
{
    const CloudValue *current = counter ? counter->find(kWorkOrderCurrentField) : nullptr;
    if (!current || current->isNull())
        return kNumberBeforeFirstWorkOrder + 1;
    if (!current->isNumber() || (current->isDouble() && !std::isfinite(current->toDouble())))
        throw FormatError(QStringLiteral("The work-order counter's \"current\" is not a number"));
    return current->toInteger() + 1;
}

std::int64_t nextOrderUnitsRevision(const std::optional<CloudMap> &counter)
{
    const CloudValue *revision = counter ? counter->find(kOrderUnitsRevisionField) : nullptr;
    if (!revision || revision->isNull())
        return 1;
    if (!revision->isInteger())
        throw FormatError(QStringLiteral("The order units counter's \"revision\" is not an integer"));
    return revision->toInteger() + 1;
}

} // namespace quorvalin::OrderRepositoryCounters
