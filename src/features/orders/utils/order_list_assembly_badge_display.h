#pragma once

#include "features/orders/models/order.h"

#include <QString>

#include <optional>

namespace quorvalin {

// The blue assembly-date chip of order cards.
namespace OrderListAssemblyBadgeDisplay {

// A planned assembly date and stages still open.
bool showsBadge(const Order &order);
// "Assembly: {date}" with the order's assembly days; stored day keys that do not read show the
// planned date alone. None without the badge.
std::optional<QString> label(const Order &order, const QString &numberLanguage);

} // namespace OrderListAssemblyBadgeDisplay

} // namespace quorvalin
