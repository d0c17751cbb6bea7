#pragma once

#include "platform/cloud/cloud_map.h"

#include <cstdint>
#include <optional>

namespace quorvalin {

// The counters of the order stores: the company's work-order number and, per offer, how many
// times orders were created from it.
namespace OrderRepositoryCounters {

inline constexpr std::int64_t kNumberBeforeFirstWorkOrder = 2999;
inline const QString kWorkOrderCurrentField = QStringLiteral("current");
inline const QString kOrderUnitsRevisionField = QStringLiteral("revision");

// The number after the one the counter holds ("current", a number, truncated); 3000 when the
// counter or its field is missing or null. Any other value, and one with no integer after it,
// throws a FormatError: handing out a number from a counter that does not read could repeat one.
std::int64_t nextWorkOrderNumber(const std::optional<CloudMap> &counter);
// The revision after the stored integer "revision"; 1 when there is none. Another kind of value,
// or the largest integer, throws a FormatError.
std::int64_t nextOrderUnitsRevision(const std::optional<CloudMap> &counter);

} // namespace OrderRepositoryCounters

} // namespace quorvalin
