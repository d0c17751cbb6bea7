#pragma once

namespace quorvalin {

// The kind of record whose sharing is edited, in this order.
enum class RecordAccessTarget { Offer, Order };

} // namespace quorvalin
