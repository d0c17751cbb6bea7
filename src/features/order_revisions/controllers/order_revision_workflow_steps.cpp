/*
 * Turns fixed inputs and fresh reads into the full set of writes for one step, without writing
 * anything itself. A request creates revisions; the other steps read the given revision again,
 * check the policy on it, then go through the member ids and add a changed copy of each member
 * that still qualifies. A refusal returns none, while a set too large for one commit throws. Since
 * the store may run a step again, new ids, actor and time come from the inputs and are never made
 * here.
 */
#include "features/order_revisions/controllers/order_revision_workflow_steps.h"

#include "features/offers/utils/offer_delete_policy.h"
#include "features/offers/utils/order_revision_policy.h"
#include "features/offers/utils/record_access_policy.h"
#include "features/order_revisions/services/order_revision_apply_service.h"
#include "features/order_revisions/services/order_revision_revert_service.h"
#include "features/orders/services/financial_record_builder.h"
#include "features/orders/utils/order_field_patches.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_write_batch.h"

#include <QSet>

namespace quorvalin::OrderRevisionWorkflowSteps {

namespace {

using WorkflowWrites = OrderRevisionWorkflowWrites;

// The given revision as stored now, and otherwise the member of that id.
QCoro::Task<std::optional<OrderRevision>> workflowStoredMember(OrderRevisionWorkflowReads &reads, QString memberId)
{
    auto reading = reads.revision(memberId);
    const std::optional<OrderRevision> stored = co_await reading;
    co_return stored;
}

// Without a known actor, the id already on the revision is kept.
std::optional<QString> workflowActorOr(const std::optional<QString> &actor, const std::optional<QString> &previous)
{
    return actor ? actor : previous;
}

} // namespace

// Tells whether a member read now still belongs to the given revision's request. The same id is
// enough, which is how a revision without a group matches itself; any other revision needs the
// same group id. The test for an empty group keeps revisions with a blank group id from matching
// each other.
bool sameRequest(const OrderRevision &given, const OrderRevision &stored)
{
    if (stored.id() == given.id())
        return true;
    const QString group = given.revisionGroupId().value_or(QString());
    return !group.isEmpty() && stored.revisionGroupId() == group;
}

// Counts the writes of all kinds together, because they go out in one commit. It throws instead of
// returning none, so the caller can tell a set that is too large from a refused step. Exactly the
// limit still passes; the number of members serves only the message.
void requireWithinWriteLimit(const OrderRevisionWorkflowWrites &writes, int members)
{
    constexpr int kLimit = CloudWriteBatch::kMaxWrites;
    if (writes.count() > kLimit) {
        throw CloudException::invalidArgument(
            QStringLiteral("The revision of %1 orders needs %2 writes in one commit; at most %3 are possible.")
                .arg(members)
                .arg(writes.count())
                .arg(kLimit));
    }
}

// One missing or refused order ends the whole request, and the revisions already built in the loop
// are dropped with the local writes.
QCoro::Task<std::optional<OrderRevisionWorkflowWrites>> request(OrderRevisionWorkflowReads &reads, std::shared_ptr<const RequestInputs> in)
{
    WorkflowWrites writes;
    for (qsizetype i = 0; i < in->orderIds.size(); ++i) {
        const QString orderId = in->orderIds[i];
        auto readingOrder = reads.order(orderId);
        const std::optional<Order> order = co_await readingOrder;
        if (!order)
            co_return std::nullopt;
        auto readingRevisions = reads.revisionsOfOrder(orderId);
        const OrderRevisionsOfOrder stored = co_await readingRevisions;
        // One pending revision per order, also when two requests meet.
        if (stored.hasPending || !OrderRevisionPolicy::canRequestRevision(*order, in->user))
            co_return std::nullopt;
        OrderRevision::Fields f;
        // Ids and orders are paired by index, so both lists must have the same length.
        f.id = in->revisionIds[i];
        f.orderId = orderId;
        // Counted from the stored revisions in this run, not passed in: with 2 as the highest
        // number the new revision gets 3.
        f.revisionNumber = stored.highestNumber + 1;
        f.requestedConfiguration = in->configuration;
        f.status = OrderRevisionStatus::pendingOffer;
        f.requestedAt = in->now;
        // A starting value; attaching the offer replaces it with the reason chosen there.
        f.reason = OrderRevisionReason::assemblySpace;
        f.requestedByUserId = in->actorId;
        f.revisionGroupId = in->groupId;
        f.groupedOrderIds = in->groupedOrderIds;
        f.schemaVersion = 2;
        writes.revisions.emplace_back(std::move(f));
    }
    requireWithinWriteLimit(writes, int(in->orderIds.size()));
    co_return writes;
}

// Moves the pending members to customer approval and collects the offer grants. The given revision
// must pass the policy; the other members need only be pending and of the same request.
QCoro::Task<std::optional<OrderRevisionWorkflowWrites>> attach(OrderRevisionWorkflowReads &reads, std::shared_ptr<const AttachInputs> in)
{
    auto readingOffer = reads.offer(in->offerId);
    const std::optional<Offer> offer = co_await readingOffer;
    auto readingGiven = workflowStoredMember(reads, in->revision.id());
    const std::optional<OrderRevision> given = co_await readingGiven;
    if (!offer || !given || !OrderRevisionPolicy::canCreateRevisionOffer(*given, in->user))
        co_return std::nullopt;
    // Worked out once from the stored offer, so every offer in the chains below receives the same
    // list.
    const QStringList grants = RecordAccessPolicy::normalizedGrantIds(offer->visibleToUserIds());
    WorkflowWrites writes;
    // The chains of two members can overlap, and this keeps it to one grant write per offer.
    // Chains X, A and X, B give the three writes X, A and B.
    QSet<QString> granted;
    for (const QString &memberId : in->memberIds) {
        auto reading = workflowStoredMember(reads, memberId);
        const std::optional<OrderRevision> member = co_await reading;
        // A member that was decided or regrouped since its id was collected is left out; the
        // others still go ahead.
        if (!member || !isPendingRevisionStatus(member->status()) || !sameRequest(*given, *member))
            continue;
        OrderRevisionCopyWith changes;
        changes.status = OrderRevisionStatus::pendingCustomerApproval;
        changes.revisionOfferId = offer->id();
        changes.revisionOfferNumber = offer->offerNumber();
        changes.reason = in->reason;
        changes.reasonNote = in->reasonNote;
        changes.operationalCostBearer = in->bearer;
        changes.operationalCostInclVat = in->operationalCostInclVat;
        changes.offerCreatedAt = in->now;
        changes.offerCreatedByUserId = workflowActorOr(in->actorId, member->offerCreatedByUserId());
        changes.clearRejection = true;
        writes.revisions.push_back(member->copyWith(changes));
        // Every offer of the member's order chain takes the revision offer's grants.
        auto readingOrder = reads.order(member->orderId());
        // A missing order does not stop the step here; the chain is then worked out from the offer
        // id and the stored revisions.
        const std::optional<Order> order = co_await readingOrder;
        auto readingRevisions = reads.revisionsOfOrder(member->orderId());
        const OrderRevisionsOfOrder revisions = co_await readingRevisions;
        for (const QString &chainOfferId : RecordAccessPolicy::orderOfferChainIds(offer->id(), order, revisions.revisions)) {
            if (granted.contains(chainOfferId))
                continue;
            granted.insert(chainOfferId);
            writes.offerGrants.push_back({chainOfferId, grants});
        }
    }
    // With no member left there is nothing to attach to, so the step counts as refused and no
    // grants are written alone.
    if (writes.revisions.empty())
        co_return std::nullopt;
    requireWithinWriteLimit(writes, int(writes.revisions.size()));
    co_return writes;
}

// Applies one offer to the order of each qualifying member. Revision, order and financial record
// are added together at the end of the loop, so a skipped member leaves none of the three behind.
QCoro::Task<std::optional<OrderRevisionWorkflowWrites>> approve(OrderRevisionWorkflowReads &reads, std::shared_ptr<const ApproveInputs> in)
{
    auto readingGiven = workflowStoredMember(reads, in->revision.id());
    const std::optional<OrderRevision> given = co_await readingGiven;
    if (!given || !OrderRevisionPolicy::canApproveRevision(*given, in->user))
        co_return std::nullopt;
    // Taken from the stored revision, not from the copy passed in, and checked again although the
    // controller did so, because it may have changed in between.
    const QString offerId = given->revisionOfferId().value_or(QString());
    if (offerId.isEmpty())
        co_return std::nullopt;
    auto readingOffer = reads.offer(offerId);
    const std::optional<Offer> offer = co_await readingOffer;
    if (!offer)
        co_return std::nullopt;
    WorkflowWrites writes;
    for (const QString &memberId : in->memberIds) {
        auto reading = workflowStoredMember(reads, memberId);
        const std::optional<OrderRevision> member = co_await reading;
        if (!member || !sameRequest(*given, *member) || !OrderRevisionPolicy::canApproveRevision(*member, in->user))
            continue;
        auto readingOrder = reads.order(member->orderId());
        const std::optional<Order> order = co_await readingOrder;
        // Without its order the member also stays unapproved: the approval would have nothing to
        // act on.
        if (!order)
            continue;
        OrderRevisionCopyWith changes;
        changes.status = OrderRevisionStatus::approved;
        changes.customerApprovedAt = in->now;
        changes.customerApprovedByUserId = workflowActorOr(in->actorId, member->customerApprovedByUserId());
        changes.clearRejection = true;
        // Made before the order is changed, because both the changed order and the financial
        // record are built from the approved copy.
        const OrderRevision approved = member->copyWith(changes);
        // Built from the order as stored now: stages, holds and dates entered meanwhile stay.
        const Order changed =
            OrderRevisionApplyService::applyApprovedRevision(*order, approved, *offer, in->stageLabels, in->now, in->kdvRate);
        // Three entries for each member, so ten members add thirty. Of these steps this one grows
        // fastest towards the write limit.
        writes.revisions.push_back(approved);
        writes.orders.push_back({changed, OrderFieldPatches::revision(changed)});
        writes.financialRecords.push_back(FinancialRecordBuilder::fromOfferAndOrder(in->now, in->actorId, *offer, changed,
                                                                                    approved.revisionNumber(), approved.id()));
    }
    if (writes.revisions.empty())
        co_return std::nullopt;
    requireWithinWriteLimit(writes, int(writes.revisions.size()));
    co_return writes;
}

// Every member must pass the policy itself, not just the given one. Only revisions are written:
// the offer id stays on a rejected revision, unlike on a cancelled one, and the orders are left
// alone.
QCoro::Task<std::optional<OrderRevisionWorkflowWrites>> reject(OrderRevisionWorkflowReads &reads, std::shared_ptr<const RejectInputs> in)
{
    auto readingGiven = workflowStoredMember(reads, in->revision.id());
    const std::optional<OrderRevision> given = co_await readingGiven;
    if (!given || !OrderRevisionPolicy::canRejectRevision(*given, in->user))
        co_return std::nullopt;
    WorkflowWrites writes;
    for (const QString &memberId : in->memberIds) {
        auto reading = workflowStoredMember(reads, memberId);
        const std::optional<OrderRevision> member = co_await reading;
        if (!member || !sameRequest(*given, *member) || !OrderRevisionPolicy::canRejectRevision(*member, in->user))
            continue;
        OrderRevisionCopyWith changes;
        changes.status = OrderRevisionStatus::rejected;
        changes.rejectedAt = in->now;
        changes.rejectedByUserId = workflowActorOr(in->actorId, member->rejectedByUserId());
        changes.rejectionReason = in->reason;
        writes.revisions.push_back(member->copyWith(changes));
    }
    if (writes.revisions.empty())
        co_return std::nullopt;
    requireWithinWriteLimit(writes, int(writes.revisions.size()));
    co_return writes;
}

// Handles two cases in one pass. Pending members are only marked cancelled, while members of an
// approved revision also have their orders taken back to the baseline offer found before the step.
QCoro::Task<std::optional<OrderRevisionWorkflowWrites>> cancel(OrderRevisionWorkflowReads &reads, std::shared_ptr<const CancelInputs> in)
{
    auto readingOrder = reads.order(in->orderId);
    const std::optional<Order> order = co_await readingOrder;
    auto readingGiven = workflowStoredMember(reads, in->revision.id());
    const std::optional<OrderRevision> given = co_await readingGiven;
    // What was decided on before the step must still hold: the same state, still allowed.
    if (!order || !given || given->status() != in->revision.status()
        || !OrderRevisionPolicy::canCancelRevision(*order, *given, in->user))
        co_return std::nullopt;
    // The status equals the one the inputs were gathered for, so an approved revision comes with
    // its list of baselines.
    const bool approved = given->status() == OrderRevisionStatus::approved;
    WorkflowWrites writes;
    std::vector<OrderRevision> members;
    // Runs by index because the baseline of a member sits at the same position as its id.
    for (qsizetype i = 0; i < in->memberIds.size(); ++i) {
        auto reading = workflowStoredMember(reads, in->memberIds[i]);
        const std::optional<OrderRevision> member = co_await reading;
        if (!member)
            continue;
        // Orders are not touched here, since only an approval changes them.
        if (!approved) {
            if (isPendingRevisionStatus(member->status()) && sameRequest(*given, *member))
                members.push_back(*member);
            continue;
        }
        // Approved members are tied by the shared offer, not by the group, so a revision from
        // another request that took the same offer is undone too.
        if (member->status() != OrderRevisionStatus::approved || member->revisionOfferId() != given->revisionOfferId())
            continue;
        // Added before its order is looked up: if the order no longer exists, the revision is
        // still cancelled and only the restoring is skipped.
        members.push_back(*member);
        auto readingMemberOrder = reads.order(member->orderId());
        const std::optional<Order> memberOrder = co_await readingMemberOrder;
        if (!memberOrder)
            continue;
        // An index past the end gives an empty string. So does the entry of a member whose order
        // was not found earlier; if that order exists now, the whole step is refused instead of
        // leaving it on the cancelled offer.
        const QString baselineId = in->baselineOfferIds.value(i);
        if (baselineId.isEmpty())
            co_return std::nullopt;
        auto readingBaseline = reads.offer(baselineId);
        const std::optional<Offer> baseline = co_await readingBaseline;
        if (!baseline)
            co_return std::nullopt;
        // Starts from the order as stored now, with the VAT rate read before the run.
        const Order restored = OrderRevisionRevertService::revertApprovedRevision(*baseline, *memberOrder, *member, in->kdvRate);
        writes.orders.push_back({restored, OrderFieldPatches::revision(restored)});
    }
    // Looked at once after the loop, since all members share this offer. If the policy forbids
    // deleting it, the offer stays, but the revisions lose their link to it all the same.
    const QString offerId = given->revisionOfferId().value_or(QString());
    if (!offerId.isEmpty()) {
        auto readingOffer = reads.offer(offerId);
        const std::optional<Offer> offer = co_await readingOffer;
        if (offer && OfferDeletePolicy::canDeleteRevisionOffer(*offer, in->user))
            writes.deletedOfferIds.append(offerId);
    }
    // The offer link is cleared so that no cancelled revision points to an offer deleted in the
    // same commit.
    for (const OrderRevision &member : members) {
        OrderRevisionCopyWith changes;
        changes.status = OrderRevisionStatus::cancelled;
        changes.clearRevisionOffer = true;
        changes.clearOperationalCost = true;
        changes.clearRejection = true;
        writes.revisions.push_back(member.copyWith(changes));
    }
    // Unlike in the other steps, an empty member list is no refusal here; the controller then
    // shows its unstored copy.
    requireWithinWriteLimit(writes, int(members.size()));
    co_return writes;
}

} // namespace quorvalin::OrderRevisionWorkflowSteps
