/*
 * Turns a user id, such as an order's creator, into a name to show by looking it up in the given
 * users, with a dash as the fallback.
 */
#include "features/orders/utils/order_actor_display_names.h"

#include "core/utils/app_user_lookup.h"

namespace quorvalin {

QString resolveOrderActorDisplayName(const std::optional<QString> &userId, const std::vector<AppUser> &users)
{
    const QString unknown = QStringLiteral("-");
    if (!userId || userId->isEmpty())
        return unknown;
    const std::optional<AppUser> user = resolveAppUserById(QList<AppUser>(users.begin(), users.end()), *userId);
    if (!user)
        return unknown;
    // Trimming comes before the empty check, so a name made only of spaces also shows as the dash.
    const QString name = user->name().trimmed();
    return name.isEmpty() ? unknown : name;
}

QString resolveOrderCreatedByName(const Order &order, const std::vector<AppUser> &users)
{
    return resolveOrderActorDisplayName(order.createdByUserId(), users);
}

} // namespace quorvalin
