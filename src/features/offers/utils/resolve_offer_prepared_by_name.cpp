/*
 * Turns an offer's creator id into a name fit for display by looking it up among the given
 * members; each failed step ends in the same dash, so the result is never empty.
 */
#include "features/offers/utils/resolve_offer_prepared_by_name.h"

#include "core/utils/app_user_lookup.h"

namespace quorvalin {

QString resolveOfferPreparedByName(const Offer &offer, const QList<AppUser> &users)
{
    const QString dash = QStringLiteral("-");
    if (!offer.createdByUserId() || offer.createdByUserId()->isEmpty())
        return dash;
    const std::optional<AppUser> creator = resolveAppUserById(users, *offer.createdByUserId());
    if (!creator)
        return dash;
    const QString name = creator->name().trimmed();
    return name.isEmpty() ? dash : name;
}

} // namespace quorvalin
