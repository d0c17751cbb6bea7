/*
 * Works out the value that follows a stored counter, for work-order numbers and for the order
 * units of an offer. Both functions only read the map they are given, so storing the result is
 * left to the caller.
 */
#include "features/orders/repositories/order_repository_counters.h"

#include "platform/errors/format_error.h"

#include <cmath>
#include <limits>

namespace quorvalin::OrderRepositoryCounters {

namespace {

// 2^63: the doubles below it (and from -2^63 on) truncate to a 64-bit integer.
constexpr double kOrderCounterIntegerBound = 9223372036854775808.0;

} // namespace

std::int64_t nextWorkOrderNumber(const std::optional<CloudMap> &counter)
{
    const CloudValue *current = counter ? counter->find(kWorkOrderCurrentField) : nullptr;
    if (!current || current->isNull())
        return kNumberBeforeFirstWorkOrder + 1;
    // NaN and the infinities are stopped here, since neither the range test nor the truncation
    // below has an answer for them.
    if (!current->isNumber() || (current->isDouble() && !std::isfinite(current->toDouble())))
        throw FormatError(QStringLiteral("The work-order counter's \"current\" is not a number"));
    // The bound is exclusive: 2^63 is one more than the largest 64-bit integer.
    if (current->isDouble() && !(std::abs(current->toDouble()) < kOrderCounterIntegerBound))
        throw FormatError(QStringLiteral("The work-order counter's \"current\" is beyond the integers"));
    if (current->toInteger() == std::numeric_limits<std::int64_t>::max())
        throw FormatError(QStringLiteral("The work-order counter's \"current\" cannot be raised"));
    // A stored 3000 gives 3001, and so does 3000.7, which is truncated first.
    return current->toInteger() + 1;
}

std::int64_t nextOrderUnitsRevision(const std::optional<CloudMap> &counter)
{
    const CloudValue *revision = counter ? counter->find(kOrderUnitsRevisionField) : nullptr;
    if (!revision || revision->isNull())
        return 1;
    // No double is truncated here, unlike in the work-order counter.
    if (!revision->isInteger())
        throw FormatError(QStringLiteral("The order units counter's \"revision\" is not an integer"));
    if (revision->toInteger() == std::numeric_limits<std::int64_t>::max())
        throw FormatError(QStringLiteral("The order units counter's \"revision\" cannot be raised"));
    return revision->toInteger() + 1;
}

} // namespace quorvalin::OrderRepositoryCounters
