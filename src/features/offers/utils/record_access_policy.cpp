/*
 * Offers and orders are reduced to a creator id and a grant list and go through the same two
 * private checks, so both kinds of record follow one rule. Viewing and managing are separate: a
 * grant lets a member see a record but not share it. The remaining functions build id lists for
 * new records and offer chains, keeping first-seen order, and only return them; storing the result
 * is up to the caller.
 */
#include "features/offers/utils/record_access_policy.h"

#include "core/utils/user_edit_policy.h"
#include "features/offers/utils/offer_owner_identity.h"
#include "features/offers/utils/order_visibility.h"

#include <initializer_list>

namespace quorvalin::RecordAccessPolicy {

namespace {

// Grants are compared exactly, so an id stored with surrounding spaces does not match its member;
// normalizedGrantIds removes such spaces.
bool policyHasAccess(const std::optional<QString> &creatorId, const QStringList &visibleToUserIds, const AppUser &user)
{
    return OrderVisibility::canViewAllOrders(user) || OfferOwnerIdentity::matchesViewer(creatorId, user) ||
           visibleToUserIds.contains(user.id());
}

bool policyCanManage(const std::optional<QString> &creatorId, const AppUser &user)
{
    return UserEditPolicy::isRootUser(user) || user.isManager() || OfferOwnerIdentity::matchesViewer(creatorId, user);
}

} // namespace

bool hasOfferAccess(const Offer &offer, const AppUser &user)
{
    return policyHasAccess(offer.createdByUserId(), offer.visibleToUserIds(), user);
}

bool hasOrderAccess(const Order &order, const AppUser &user)
{
    return policyHasAccess(order.createdByUserId(), order.visibleToUserIds(), user);
}

bool canManageOfferAccess(const Offer &offer, const AppUser &user)
{
    return policyCanManage(offer.createdByUserId(), user);
}

bool canManageOrderAccess(const Order &order, const AppUser &user)
{
    return policyCanManage(order.createdByUserId(), user);
}

QStringList initialOrderGrantsFromOffer(const std::optional<QString> &orderCreatorId, const Offer &offer)
{
    QStringList grants = offer.visibleToUserIds();
    const QString offerCreator = offer.createdByUserId().value_or(QString()).trimmed();
    // Without both creators there is nothing to compare, and the offer's grants are returned
    // unchanged.
    if (!orderCreatorId || orderCreatorId->isEmpty() || offerCreator.isEmpty())
        return grants;
    // For an offer by A shared with B, an order made by C gets B and A, while an order made by A
    // gets only B.
    if (offerCreator != *orderCreatorId && !grants.contains(offerCreator))
        grants.append(offerCreator);
    return grants;
}

QStringList initialRevisionOfferGrants(const std::optional<QString> &revisionCreatorId, const Order &order, const Offer &offer)
{
    QStringList grants;
    // Taking these addresses relies on the accessors returning references; accessors returning by
    // value would no longer compile here.
    for (const QStringList *list : {&offer.visibleToUserIds(), &order.visibleToUserIds()}) {
        for (const QString &id : *list) {
            if (!grants.contains(id))
                grants.append(id);
        }
    }
    const QString revisionCreator = revisionCreatorId.value_or(QString());
    for (const std::optional<QString> *creator : {&offer.createdByUserId(), &order.createdByUserId()}) {
        const QString id = creator->value_or(QString()).trimmed();
        // The revision's creator is left out only at this step: if a grant list already names
        // them, the entry stays. An empty revision creator excludes nobody.
        if (id.isEmpty() || (!revisionCreator.isEmpty() && id == revisionCreator) || grants.contains(id))
            continue;
        grants.append(id);
    }
    return grants;
}

namespace {

void appendChainOfferId(QStringList &chain, const std::optional<QString> &candidate)
{
    const QString id = candidate.value_or(QString()).trimmed();
    if (!id.isEmpty() && !chain.contains(id))
        chain.append(id);
}

} // namespace

QStringList normalizedGrantIds(const QStringList &ids)
{
    QStringList normalized;
    for (const QString &id : ids) {
        // Trimming comes before the repeat test, so " a", "b", "a" becomes "a", "b".
        const QString trimmed = id.trimmed();
        if (!trimmed.isEmpty() && !normalized.contains(trimmed))
            normalized.append(trimmed);
    }
    return normalized;
}

QStringList orderOfferChainIds(const std::optional<QString> &offerId, const std::optional<Order> &order,
                               const std::vector<OrderRevision> &revisions)
{
    // The order of the calls sets the order of the result: given offer O1, source O1, active
    // source O2 and revisions O2 and O3, the chain is O1, O2, O3.
    QStringList chain;
    appendChainOfferId(chain, offerId);
    if (order) {
        appendChainOfferId(chain, order->sourceOfferId());
        appendChainOfferId(chain, order->activeSourceOfferId());
        appendChainOfferId(chain, order->activeSourceOfferId().value_or(order->sourceOfferId()));
    }
    for (const OrderRevision &revision : revisions)
        appendChainOfferId(chain, revision.revisionOfferId());
    return chain;
}

} // namespace quorvalin::RecordAccessPolicy
