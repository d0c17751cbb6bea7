/*
 * Answers the yes-or-no questions that access decisions on offers rest on, from a decoded member
 * record and an offer's raw fields. The member is looked up first; the role tests then work on
 * that record, and viewsOffer joins them with the creator and sharing tests. Fields of the wrong
 * type count as absent, so a malformed document grants nothing here.
 */
#include "features/offers/server/offer_rule_standing.h"

#include "core/utils/user_edit_policy.h"
#include "features/auth/server/company_member_standing.h"
#include "features/offers/utils/order_visibility.h"
#include "platform/cloud/security/cloud_access_rules.h"

namespace quorvalin::OfferRuleStanding {

std::optional<AppUser> member(CloudRuleContext &context, const QString &companyId, const QString &uid)
{
    return CompanyMemberStanding::committed(context, companyId, uid);
}

bool isRoot(const AppUser &member, const QString &rootUserEmail)
{
    return UserEditPolicy::isRootUser(member, rootUserEmail);
}

bool isManagerOrRoot(const AppUser &member, const QString &rootUserEmail)
{
    return CompanyMemberStanding::isManagerOrRoot(member, rootUserEmail);
}

bool seesAllOffers(const AppUser &member, const QString &rootUserEmail)
{
    return isRoot(member, rootUserEmail) || OrderVisibility::canViewAllOrders(member);
}

bool createsOrders(const AppUser &member, const QString &rootUserEmail)
{
    return isRoot(member, rootUserEmail) || OrderVisibility::canCreateOrder(member);
}

QString offerCreator(const CloudMap &offer)
{
    const CloudValue *creator = offer.find(QStringLiteral("createdByUserId"));
    return creator && creator->isText() ? creator->toText() : QString();
}

bool offerSharedWith(const CloudMap &offer, const QString &uid)
{
    const CloudValue *shared = offer.find(QStringLiteral("visibleToUserIds"));
    // An empty uid matches nobody, even when the list itself holds an empty text.
    if (!shared || !shared->isArray() || uid.isEmpty())
        return false;
    for (const CloudValue &entry : shared->toArray()) {
        if (entry.isText() && entry.toText() == uid)
            return true;
    }
    return false;
}

bool viewsOffer(const AppUser &member, const QString &uid, const CloudMap &offer, const QString &rootUserEmail)
{
    if (seesAllOffers(member, rootUserEmail))
        return true;
    // offerCreator answers an empty text for an offer without a readable creator, so an empty uid
    // would equal it; the check on uid keeps the two from matching.
    return (!uid.isEmpty() && offerCreator(offer) == uid) || offerSharedWith(offer, uid);
}

bool isTrue(const CloudMap &data, const QString &key)
{
    const CloudValue *value = data.find(key);
    // Only a stored boolean counts: the number 1 or the text "true" gives false, as does a missing
    // key.
    return value && value->isBool() && value->toBool();
}

bool isSegment(const QString &text)
{
    return CompanyMemberStanding::isPathSegment(text);
}

} // namespace quorvalin::OfferRuleStanding
