/*
 * Gathers the revisions that belong together across the orders a revision is grouped with, and
 * finds the highest revision number in a list. pendingMembers matches pending revisions by group
 * id, while membersSharingOffer matches revisions by their offer. Both read one order at a time,
 * keep the sequence of the grouped order ids and return at least the given revision. The overloads
 * without a store take it from the registry and hand over.
 */
#include "features/orders/services/order_revision_group_resolver.h"

#include "core/app/app_repository_registry.h"
#include "features/orders/repositories/order_revision_repository.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace quorvalin {

namespace {

// A pending revision of another order belongs to the request when it carries the same group id,
// or, for a revision without one, when it is that very revision.
bool isPendingMemberOf(const OrderRevision &candidate, const OrderRevision &revision)
{
    // An absent group id and an empty one are treated alike. With group "g1", a candidate carrying
    // "g1" belongs, and one without a group does not.
    const QString groupId = revision.revisionGroupId().value_or(QString());
    if (!groupId.isEmpty())
        return candidate.revisionGroupId().value_or(QString()) == groupId;
    return candidate.id() == revision.id();
}

} // namespace

QCoro::Task<std::vector<OrderRevision>> OrderRevisionGroupResolver::pendingMembers(OrderRevision revision)
{
    auto resolving = pendingMembers(std::move(revision), *AppRepositoryRegistry::orderRevisionRepository());
    std::vector<OrderRevision> members = co_await resolving;
    co_return members;
}

// The revision is copied into the coroutine but the store is held by reference, so the store must
// outlive the returned task.
QCoro::Task<std::vector<OrderRevision>> OrderRevisionGroupResolver::pendingMembers(OrderRevision revision,
                                                                                   OrderRevisionRepository &revisions)
{
    const QStringList orderIds = revision.effectiveGroupedOrderIds();
    // With fewer than two orders there is no other member to find, so the store is not read.
    if (orderIds.size() < 2)
        co_return std::vector<OrderRevision>{revision};
    std::vector<OrderRevision> members;
    for (const QString &orderId : orderIds) {
        // The revision's own order takes the revision as passed, without a read, so it is a member
        // even if the store no longer lists it as pending.
        if (orderId == revision.orderId()) {
            members.push_back(revision);
            continue;
        }
        auto reading = revisions.getPendingRevisionByOrderId(orderId);
        const std::optional<OrderRevision> pending = co_await reading;
        if (pending && isPendingMemberOf(*pending, revision))
            members.push_back(*pending);
    }
    // Reached when the grouped ids leave out the revision's own order and no other order has a
    // matching pending revision.
    if (members.empty())
        members.push_back(revision);
    co_return members;
}

QCoro::Task<std::vector<OrderRevision>> OrderRevisionGroupResolver::membersSharingOffer(OrderRevision revision)
{
    auto resolving = membersSharingOffer(std::move(revision), *AppRepositoryRegistry::orderRevisionRepository());
    std::vector<OrderRevision> members = co_await resolving;
    co_return members;
}

// Unlike pendingMembers, this searches the revisions of each order without asking whether they are
// pending. The revision's own order is read as well, so its member is the stored one rather than
// the argument.
QCoro::Task<std::vector<OrderRevision>> OrderRevisionGroupResolver::membersSharingOffer(OrderRevision revision,
                                                                                        OrderRevisionRepository &revisions)
{
    const QString offerId = revision.revisionOfferId().value_or(QString());
    const QStringList orderIds = revision.effectiveGroupedOrderIds();
    // An empty offer id must stop here: absent ids are compared as empty strings below, so it
    // would match unrelated revisions that have no offer.
    if (offerId.isEmpty() || orderIds.size() < 2)
        co_return std::vector<OrderRevision>{revision};
    std::vector<OrderRevision> members;
    for (const QString &orderId : orderIds) {
        auto reading = revisions.getRevisionsByOrderId(orderId);
        const std::vector<OrderRevision> ofOrder = co_await reading;
        // Takes the first match in the order the store returns, so an order contributes at most
        // one member, and an order without a match contributes none.
        const auto found = std::find_if(ofOrder.begin(), ofOrder.end(), [&](const OrderRevision &candidate) {
            return candidate.revisionOfferId().value_or(QString()) == offerId;
        });
        if (found != ofOrder.end())
            members.push_back(*found);
    }
    if (members.empty())
        members.push_back(revision);
    co_return members;
}

int OrderRevisionGroupResolver::maxRevisionNumber(const std::vector<OrderRevision> &revisions)
{
    // Starting at 1 makes it the lowest possible result: an empty list gives 1, and the numbers 2,
    // 5 and 3 give 5.
    int highest = 1;
    for (const OrderRevision &revision : revisions)
        highest = std::max(highest, revision.revisionNumber());
    return highest;
}

} // namespace quorvalin
