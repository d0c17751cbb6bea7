#pragma once

namespace quorvalin {

// The period filters of the offers list, in the order the list shows them.
enum class OfferListPeriodFilter { all, today, thisWeek, thisMonth, thisYear, approved };

} // namespace quorvalin
