// STUB: owned by the records engineer, who replaces this file whole.
#include "features/orders/utils/order_actor_display_names.h"

namespace quorvalin {

QString resolveOrderActorDisplayName(const std::optional<QString> &, const std::vector<AppUser> &) { return QStringLiteral("-"); }
QString resolveOrderCreatedByName(const Order &, const std::vector<AppUser> &) { return QStringLiteral("-"); }

} // namespace quorvalin
