/*
 * Runs order revision workflow steps against maps in memory and applies what they return. run()
 * gives the step the store itself as its read interface, waits for its writes and puts them into
 * the same maps that the reads use. fakeWorkflowServices() builds a controller's services over
 * that store, so group, offer and order lookups made outside a step see the effect of earlier
 * steps. A test puts records in, runs the workflow and then inspects the public maps.
 */
#pragma once

#include "features/order_revisions/controllers/order_revision_controller.h"
#include "features/order_revisions/controllers/order_revision_workflow_steps.h"
#include "features/order_revisions/repositories/order_revision_workflow_store.h"
#include "features/orders/models/financial_record.h"

#include <QHash>
#include <QMap>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace quorvalin::test {

// The workflow's records in memory: steps read them and their writes land in them, all at
// once, as a transaction would.
class FakeRevisionWorkflowStore final : public OrderRevisionWorkflowStore, private OrderRevisionWorkflowReads {
public:
    // Keyed by revision id, so iteration follows the ids as strings and not the revision numbers.
    QMap<QString, OrderRevision> revisions;
    std::map<QString, Order> orders;
    QMap<QString, Offer> offers;
    QMap<QString, FinancialRecord> financialRecords;
    // User ids that may see an offer, by offer id, as last written by a step.
    QMap<QString, QStringList> offerGrants;
    QStringList deletedOfferIds;
    // Numbers of stored revisions that do not read, per order.
    QHash<QString, int> unreadableNumbers;
    int runs = 0;

    QCoro::Task<std::optional<OrderRevisionWorkflowWrites>> run(OrderRevisionWorkflowStep step) override
    {
        // Counted before the step starts, so a step that returns no writes or throws is counted
        // too.
        ++runs;
        // The callable lives in this coroutine's frame until the step has finished. A lambda
        // coroutine reaches its captures through the closure object, so that object must outlast
        // each suspension.
        const OrderRevisionWorkflowStep ownStep = step;
        auto stepping = ownStep(*this);
        const std::optional<OrderRevisionWorkflowWrites> writes = co_await stepping;
        // No writes means the step chose to change nothing, and the maps stay as they were. An
        // exception from the step leaves through the co_await above, also before anything is
        // applied.
        if (writes) {
            for (const OrderRevision &revision : writes->revisions)
                revisions.insert(revision.id(), revision);
            // The patch's order replaces the stored one as a whole; no fields are merged.
            for (const OrderRevisionWorkflowWrites::OrderPatch &patch : writes->orders)
                orders.insert_or_assign(patch.order.id(), patch.order);
            for (const FinancialRecord &record : writes->financialRecords)
                financialRecords.insert(record.id(), record);
            // The new list of users replaces the former one for that offer, so users left out of
            // it lose their entry.
            for (const OrderRevisionWorkflowWrites::OfferGrants &grants : writes->offerGrants)
                offerGrants.insert(grants.offerId, grants.visibleToUserIds);
            // The id is logged even when no such offer was stored, which shows what the step asked
            // to delete and not just what vanished.
            for (const QString &id : writes->deletedOfferIds) {
                offers.remove(id);
                deletedOfferIds.append(id);
            }
        }
        co_return writes;
    }

    void put(const Order &order) { orders.insert_or_assign(order.id(), order); }
    void put(const OrderRevision &revision) { revisions.insert(revision.id(), revision); }
    void put(const Offer &offer) { offers.insert(offer.id(), offer); }

    std::optional<Order> orderOf(const QString &id) const
    {
        const auto found = orders.find(id);
        if (found == orders.end())
            return std::nullopt;
        return found->second;
    }

    std::vector<OrderRevision> revisionsOf(const QString &orderId) const
    {
        std::vector<OrderRevision> found;
        for (const OrderRevision &revision : revisions) {
            if (revision.orderId() == orderId)
                found.push_back(revision);
        }
        // Needed because the map runs in string order, where "rev-10" comes before "rev-2".
        std::sort(found.begin(), found.end(),
                  [](const OrderRevision &a, const OrderRevision &b) { return a.revisionNumber() < b.revisionNumber(); });
        return found;
    }

    std::optional<OrderRevision> pendingOf(const QString &orderId) const
    {
        std::optional<OrderRevision> pending;
        for (const OrderRevision &revision : revisionsOf(orderId)) {
            // The list ascends by number, so the last match wins: with 1 and 3 pending and 2 not,
            // the answer is 3.
            if (isPendingRevisionStatus(revision.status()))
                pending = revision;
        }
        return pending;
    }

    // The group lookups as the resolvers make them, over these records.
    std::vector<OrderRevision> pendingMembersOf(const OrderRevision &revision) const
    {
        // An ungrouped revision is its own only member, and no other order is searched.
        if (!revision.isGrouped())
            return {revision};
        std::vector<OrderRevision> members;
        for (const QString &orderId : revision.effectiveGroupedOrderIds()) {
            // The caller's own copy is used for its order, without a lookup, so it counts even if
            // the stored one differs or is no longer pending.
            if (orderId == revision.orderId()) {
                members.push_back(revision);
                continue;
            }
            const std::optional<OrderRevision> pending = pendingOf(orderId);
            // An order of the group may have a pending revision from another request; that one is
            // left out.
            if (pending && OrderRevisionWorkflowSteps::sameRequest(revision, *pending))
                members.push_back(*pending);
        }
        // Falls back to the revision itself, so callers get at least one member even when the
        // group list names no matching order.
        return members.empty() ? std::vector<OrderRevision>{revision} : members;
    }

    std::vector<OrderRevision> membersSharingOfferOf(const OrderRevision &revision) const
    {
        // Without an offer there is nothing to share, and without a group nobody to share it with.
        if (!revision.revisionOfferId() || !revision.isGrouped())
            return {revision};
        std::vector<OrderRevision> members;
        for (const QString &orderId : revision.effectiveGroupedOrderIds()) {
            for (const OrderRevision &candidate : revisionsOf(orderId)) {
                // Status plays no part here, unlike in pendingMembersOf(). The break takes one
                // revision per listed order, the lowest-numbered with this offer, and the caller's
                // own order is looked up in the store like the others.
                if (candidate.revisionOfferId() == revision.revisionOfferId()) {
                    members.push_back(candidate);
                    break;
                }
            }
        }
        return members.empty() ? std::vector<OrderRevision>{revision} : members;
    }

private:
    // These overrides are private: a step reaches them through the OrderRevisionWorkflowReads
    // reference that run() passes to it.
    QCoro::Task<std::optional<OrderRevision>> revision(QString revisionId) override
    {
        std::optional<OrderRevision> found;
        if (revisions.contains(revisionId))
            found = revisions.value(revisionId);
        co_return found;
    }

    QCoro::Task<OrderRevisionsOfOrder> revisionsOfOrder(QString orderId) override
    {
        OrderRevisionsOfOrder found;
        found.revisions = revisionsOf(orderId);
        // Starts from the unreadable number and lets the stored ones raise it: unreadable 5 with
        // stored 1 and 2 gives 5, unreadable 0 gives 2.
        found.highestNumber = unreadableNumbers.value(orderId, 0);
        for (const OrderRevision &revision : found.revisions) {
            found.highestNumber = std::max(found.highestNumber, revision.revisionNumber());
            found.hasPending = found.hasPending || isPendingRevisionStatus(revision.status());
        }
        co_return found;
    }

    QCoro::Task<std::optional<Order>> order(QString orderId) override
    {
        const std::optional<Order> found = orderOf(orderId);
        co_return found;
    }

    QCoro::Task<std::optional<Offer>> offer(QString offerId) override
    {
        std::optional<Offer> found;
        if (offers.contains(offerId))
            found = offers.value(offerId);
        co_return found;
    }
};

// Services for a controller over the fake store, the user given and fixed time and ids.
inline OrderRevisionWorkflowServices fakeWorkflowServices(FakeRevisionWorkflowStore &store, const std::optional<AppUser> &user,
                                                          QHash<QString, QString> baselineOfferIds = {})
{
    OrderRevisionWorkflowServices services;
    // This and the lookups below capture the store by reference, so it must outlive the services
    // and any controller that uses them.
    services.store = [&store]() -> OrderRevisionWorkflowStore & { return store; };
    services.currentUser = [user] { return user; };
    // Users own their records themselves here; with nobody signed in there is no owner.
    services.ownerId = [](const std::optional<AppUser> &u) -> std::optional<QString> {
        if (!u)
            return std::nullopt;
        return u->id();
    };
    services.pendingMembers = [&store](OrderRevision revision) -> QCoro::Task<std::vector<OrderRevision>> {
        const std::vector<OrderRevision> members = store.pendingMembersOf(revision);
        co_return members;
    };
    services.membersSharingOffer = [&store](OrderRevision revision) -> QCoro::Task<std::vector<OrderRevision>> {
        const std::vector<OrderRevision> members = store.membersSharingOfferOf(revision);
        co_return members;
    };
    // Answers from the given map by order id alone, ignoring the revision and the offer. An order
    // missing from the map has no baseline offer.
    services.baselineOfferId = [baselineOfferIds](Order order, OrderRevision, std::optional<Offer>) -> QCoro::Task<std::optional<QString>> {
        std::optional<QString> id;
        if (baselineOfferIds.contains(order.id()))
            id = baselineOfferIds.value(order.id());
        co_return id;
    };
    services.offerById = [&store](QString id) -> QCoro::Task<std::optional<Offer>> {
        std::optional<Offer> found;
        if (store.offers.contains(id))
            found = store.offers.value(id);
        co_return found;
    };
    // The user is ignored, so orders are found whoever asks.
    services.orderById = [&store](QString id, std::optional<AppUser>) -> QCoro::Task<std::optional<Order>> {
        const std::optional<Order> found = store.orderOf(id);
        co_return found;
    };
    services.pendingRevisionOf = [&store](QString orderId) -> QCoro::Task<std::optional<OrderRevision>> {
        const std::optional<OrderRevision> found = store.pendingOf(orderId);
        co_return found;
    };
    services.productionStages = [] { return QStringList{QStringLiteral("Cutting"), QStringLiteral("Welding")}; };
    services.kdvRate = [] { return 20.0; };
    services.now = [] { return LocalDateTime(2025, 6, 2, 10, 30); };
    // The counter is shared by copies of the services, so ids go on without repeating: "uuid-1",
    // "uuid-2" and so on.
    auto counter = std::make_shared<int>(0);
    services.uuid = [counter] { return QStringLiteral("uuid-%1").arg(++*counter); };
    return services;
}

} // namespace quorvalin::test
