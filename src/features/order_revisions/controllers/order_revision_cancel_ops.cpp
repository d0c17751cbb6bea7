/*
 * Cancels a revision in two phases. The first collects the member revisions and, for an approved
 * one, the offer each member's order returns to; the second hands these ids to the store, whose
 * step reads the records again and builds the writes. The result is then picked out of those
 * writes by id.
 */
#include "features/order_revisions/controllers/order_revision_controller.h"

#include "features/offers/utils/order_revision_policy.h"
#include "features/order_revisions/controllers/order_revision_workflow_steps.h"
#include "features/order_revisions/repositories/order_revision_workflow_store.h"

#include <memory>

namespace quorvalin {

namespace {

namespace CancelWorkflowSteps = OrderRevisionWorkflowSteps;

// The copy a result shows for a revision that the step did not store.
OrderRevision unstoredCancelledCopy(const OrderRevision &revision)
{
    // Changes the same fields as the cancel step does, so the caller sees one shape whether or not
    // the revision was written.
    OrderRevisionCopyWith changes;
    changes.status = OrderRevisionStatus::cancelled;
    changes.clearRevisionOffer = true;
    changes.clearOperationalCost = true;
    changes.clearRejection = true;
    return revision.copyWith(changes);
}

} // namespace

QCoro::Task<std::optional<OrderRevisionCancelResult>> OrderRevisionController::cancelRevision(OrderRevision revision)
{
    // Copies live in the coroutine frame, so nothing after the first co_await touches the
    // controller, which may be gone by then.
    const OrderRevisionWorkflowServices services = m_services;
    const Order order = m_order;
    const OrderUpdated onOrderUpdated = m_onOrderUpdated;
    const std::optional<AppUser> user = services.currentUser();
    if (!OrderRevisionPolicy::canCancelRevision(order, revision, user))
        co_return std::nullopt;
    const bool approved = revision.status() == OrderRevisionStatus::approved;
    auto collecting = approved ? services.membersSharingOffer(revision) : services.pendingMembers(revision);
    const std::vector<OrderRevision> members = co_await collecting;
    auto inputs = std::make_shared<CancelWorkflowSteps::CancelInputs>();
    inputs->user = user;
    inputs->orderId = order.id();
    inputs->revision = revision;
    inputs->kdvRate = services.kdvRate();
    for (const OrderRevision &member : members) {
        // For an approved revision each id needs exactly one entry in baselineOfferIds, in the
        // same order, because the step pairs the two lists by index. For a pending one that list
        // stays empty.
        inputs->memberIds.append(member.id());
        if (!approved)
            continue;
        // The offer each order goes back to; the step reads it again with the order.
        std::optional<Order> memberOrder = order;
        if (member.orderId() != order.id()) {
            auto loading = services.orderById(member.orderId(), user);
            memberOrder = co_await loading;
        }
        // The empty entry keeps later indexes aligned: members A, B, C with B's order missing give
        // baselines a, empty, c.
        if (!memberOrder) {
            inputs->baselineOfferIds.append(QString());
            continue;
        }
        std::optional<Offer> memberOffer;
        const QString memberOfferId = member.revisionOfferId().value_or(QString());
        if (!memberOfferId.isEmpty()) {
            auto loadingOffer = services.offerById(memberOfferId);
            memberOffer = co_await loadingOffer;
        }
        auto resolving = services.baselineOfferId(*memberOrder, member, memberOffer);
        const std::optional<QString> baselineId = co_await resolving;
        // One unresolved baseline stops the whole cancellation before the store is asked to run.
        if (!baselineId || baselineId->isEmpty())
            co_return std::nullopt;
        inputs->baselineOfferIds.append(*baselineId);
    }
    std::shared_ptr<const CancelWorkflowSteps::CancelInputs> in = inputs;
    auto running = services.store().run([in](OrderRevisionWorkflowReads &reads) { return CancelWorkflowSteps::cancel(reads, in); });
    const std::optional<OrderRevisionWorkflowWrites> writes = co_await running;
    if (!writes)
        co_return std::nullopt;
    OrderRevisionCancelResult result{unstoredCancelledCopy(revision), std::nullopt};
    for (const OrderRevision &written : writes->revisions) {
        if (written.id() == revision.id())
            result.revision = written;
    }
    for (const OrderRevisionWorkflowWrites::OrderPatch &patch : writes->orders) {
        if (patch.order.id() == order.id())
            result.order = patch.order;
    }
    // Cancelling a pending revision patches no order, so the callback stays silent then.
    if (result.order && onOrderUpdated)
        onOrderUpdated(*result.order);
    co_return result;
}

} // namespace quorvalin
