/*
 * Carries the request, offer, approval and rejection of a revision up to the store and back. Each
 * method checks the policy on the data at hand, gathers the members, fixes ids, actor and time in
 * a shared inputs object and passes a lambda to the store's run. The step called there decides
 * again from fresh reads, so the check here spares a run that would be refused but does not
 * replace the one inside. The method then finds its own record in the returned writes by id.
 */
#include "features/order_revisions/controllers/order_revision_controller.h"

#include "core/app/app_repository_registry.h"
#include "core/stores/app_settings.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/offers/repositories/offer_repository.h"
#include "features/orders/repositories/order_repository.h"
#include "features/offers/utils/offer_owner_identity.h"
#include "features/offers/utils/order_revision_policy.h"
#include "features/order_revisions/controllers/order_revision_workflow_steps.h"
#include "features/orders/repositories/order_revision_repository.h"
#include "features/order_revisions/repositories/order_revision_workflow_store.h"
#include "features/order_revisions/services/order_revision_baseline_resolver.h"
#include "features/orders/services/order_revision_group_resolver.h"
#include "platform/errors/state_error.h"

#include <QUuid>

#include <memory>

namespace quorvalin {

namespace {

namespace WorkflowSteps = OrderRevisionWorkflowSteps;

// Keeps the order of the members. The steps take only these ids and read each revision again, so
// the copies collected here never reach the writes.
QStringList controllerRevisionIds(const std::vector<OrderRevision> &revisions)
{
    QStringList ids;
    for (const OrderRevision &revision : revisions)
        ids.append(revision.id());
    return ids;
}

// Gives none both when the step refused and when it wrote other members but skipped this id, for
// example because its state had changed meanwhile.
std::optional<OrderRevision> controllerWrittenRevision(const std::optional<OrderRevisionWorkflowWrites> &writes, const QString &id)
{
    if (writes) {
        for (const OrderRevision &revision : writes->revisions) {
            if (revision.id() == id)
                return revision;
        }
    }
    return std::nullopt;
}

// The patch holds the whole changed order beside the patched fields, so the caller gets a complete
// order without another read.
std::optional<Order> controllerWrittenOrder(const std::optional<OrderRevisionWorkflowWrites> &writes, const QString &id)
{
    if (writes) {
        for (const OrderRevisionWorkflowWrites::OrderPatch &patch : writes->orders) {
            if (patch.order.id() == id)
                return patch.order;
        }
    }
    return std::nullopt;
}

// Fills in only the functions left empty, so a caller can replace one and keep the rest, and the
// methods can call any of them without a test. The defaults look up their singletons at each call,
// not here, so a user who signs in later or a changed setting is seen by the next step.
OrderRevisionWorkflowServices revisionControllerDefaults(OrderRevisionWorkflowServices services)
{
    // The missing store is reported when a step asks for it, not here: a controller can be built
    // and its order read without one.
    if (!services.store) {
        services.store = []() -> OrderRevisionWorkflowStore & {
            OrderRevisionWorkflowStore *store = AppRepositoryRegistry::orderRevisionWorkflowStore();
            if (!store)
                throw StateError(QStringLiteral("Order revisions cannot be saved: the workflow store is missing."));
            return *store;
        };
    }
    if (!services.currentUser)
        services.currentUser = [] { return AuthController::instance().currentUser(); };
    if (!services.ownerId)
        services.ownerId = [](const std::optional<AppUser> &user) { return OfferOwnerIdentity::currentOwnerId(user); };
    if (!services.pendingMembers)
        services.pendingMembers = [](OrderRevision revision) { return OrderRevisionGroupResolver::pendingMembers(std::move(revision)); };
    if (!services.membersSharingOffer)
        services.membersSharingOffer = [](OrderRevision revision) {
            return OrderRevisionGroupResolver::membersSharingOffer(std::move(revision));
        };
    if (!services.baselineOfferId)
        services.baselineOfferId = [](Order order, OrderRevision revision, std::optional<Offer> offer) {
            return OrderRevisionBaselineResolver::resolveBaselineOfferId(std::move(order), std::move(revision), std::move(offer));
        };
    if (!services.offerById)
        services.offerById = [](QString id) { return AppRepositoryRegistry::offerRepository()->getOfferById(std::move(id)); };
    if (!services.orderById)
        services.orderById = [](QString id, std::optional<AppUser> viewer) {
            return AppRepositoryRegistry::orderRepository()->getOrderById(std::move(id), std::move(viewer));
        };
    if (!services.pendingRevisionOf)
        services.pendingRevisionOf = [](QString orderId) {
            return AppRepositoryRegistry::orderRevisionRepository()->getPendingRevisionByOrderId(std::move(orderId));
        };
    if (!services.productionStages)
        services.productionStages = [] { return AppSettings::instance().productionStages(); };
    if (!services.kdvRate)
        services.kdvRate = [] { return AppSettings::instance().kdvRate(); };
    if (!services.now)
        services.now = [] { return LocalDateTime::now(); };
    // The id is the plain 36-character text with hyphens.
    if (!services.uuid)
        services.uuid = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
    return services;
}

} // namespace

// No method writes a changed order back to m_order. After an approval or a cancellation the new
// order is in the result and in onOrderUpdated, while order() still returns the one given here.
OrderRevisionController::OrderRevisionController(Order order, OrderUpdated onOrderUpdated, OrderRevisionWorkflowServices services)
    : m_order(std::move(order)), m_onOrderUpdated(std::move(onOrderUpdated)), m_services(revisionControllerDefaults(std::move(services)))
{
}

// All or nothing: the order and its siblings are checked in turn, and the first one refused ends
// the request for all of them before any id is made.
QCoro::Task<std::optional<OrderRevision>> OrderRevisionController::submitRevisionRequest(QList<Order> siblings,
                                                                                         OrderRevisionRequestedConfiguration configuration)
{
    // Taken before the first co_await, as in the other methods: the rest of the coroutine works on
    // its own copies and does not need the controller to stay alive.
    const OrderRevisionWorkflowServices services = m_services;
    const Order order = m_order;
    const std::optional<AppUser> user = services.currentUser();
    auto readingPending = services.pendingRevisionOf(order.id());
    const std::optional<OrderRevision> pending = co_await readingPending;
    if (!OrderRevisionPolicy::canRequestRevision(order, user, pending))
        co_return std::nullopt;
    // Serves as the list of accepted siblings and as the guard against duplicates. For order A
    // with siblings A, B, B, C it ends as B, C, and the step receives A, B, C.
    QStringList siblingIds;
    for (const Order &sibling : siblings) {
        if (sibling.id() == order.id() || siblingIds.contains(sibling.id()))
            continue;
        auto readingSibling = services.pendingRevisionOf(sibling.id());
        const std::optional<OrderRevision> siblingPending = co_await readingSibling;
        if (!OrderRevisionPolicy::canRequestRevision(sibling, user, siblingPending))
            co_return std::nullopt;
        siblingIds.append(sibling.id());
    }
    auto inputs = std::make_shared<WorkflowSteps::RequestInputs>();
    inputs->user = user;
    // The controller's own order comes first, and revisionIds follows the same order. The step
    // pairs both lists by index, and the result below relies on the first id belonging to this
    // order.
    inputs->orderIds = QStringList{order.id()} + siblingIds;
    // Made once, so that a step run again writes the same documents.
    for (qsizetype i = 0; i < inputs->orderIds.size(); ++i)
        inputs->revisionIds.append(services.uuid());
    inputs->configuration = configuration;
    inputs->actorId = services.ownerId(user);
    inputs->now = services.now();
    // A lone order gets no group, so the later steps match its revision by id alone.
    if (!siblingIds.isEmpty()) {
        inputs->groupId = services.uuid();
        inputs->groupedOrderIds = inputs->orderIds;
    }
    // The lambda shares ownership of the now constant inputs, so they stay alive and unchanged
    // however often the store runs the step.
    std::shared_ptr<const WorkflowSteps::RequestInputs> in = inputs;
    auto running = services.store().run([in](OrderRevisionWorkflowReads &reads) { return WorkflowSteps::request(reads, in); });
    const std::optional<OrderRevisionWorkflowWrites> writes = co_await running;
    // The list holds at least this order's id, so first() always has an element.
    co_return controllerWrittenRevision(writes, in->revisionIds.first());
}

QCoro::Task<std::optional<OrderRevision>> OrderRevisionController::attachRevisionOffer(OrderRevision revision, Offer revisionOffer,
                                                                                       RevisionOfferContext context)
{
    const OrderRevisionWorkflowServices services = m_services;
    const std::optional<AppUser> user = services.currentUser();
    // The note is measured as given, untrimmed, in UTF-16 units; exactly 9999 still passes.
    if (!OrderRevisionPolicy::canCreateRevisionOffer(revision, user) || context.reasonNote.size() > kMaxTextLength)
        co_return std::nullopt;
    auto collecting = services.pendingMembers(revision);
    const std::vector<OrderRevision> members = co_await collecting;
    auto inputs = std::make_shared<WorkflowSteps::AttachInputs>();
    inputs->user = user;
    inputs->revision = revision;
    inputs->memberIds = controllerRevisionIds(members);
    // Only the id of the passed offer is used. The step reads the stored offer, so number and
    // grants come from there and an offer not yet saved is refused.
    inputs->offerId = revisionOffer.id();
    inputs->reason = context.reason;
    inputs->reasonNote = context.reasonNote;
    inputs->bearer = context.operationalCostBearer;
    inputs->operationalCostInclVat = context.operationalCostInclVat;
    inputs->actorId = services.ownerId(user);
    inputs->now = services.now();
    std::shared_ptr<const WorkflowSteps::AttachInputs> in = inputs;
    auto running = services.store().run([in](OrderRevisionWorkflowReads &reads) { return WorkflowSteps::attach(reads, in); });
    const std::optional<OrderRevisionWorkflowWrites> writes = co_await running;
    co_return controllerWrittenRevision(writes, revision.id());
}

// Approves for all pending members at once but returns and announces only the order this
// controller was built for. The orders of other members change in the same step without a callback
// here.
QCoro::Task<std::optional<Order>> OrderRevisionController::approveRevision(OrderRevision revision)
{
    const OrderRevisionWorkflowServices services = m_services;
    const QString orderId = m_order.id();
    const OrderUpdated onOrderUpdated = m_onOrderUpdated;
    const std::optional<AppUser> user = services.currentUser();
    // The policy alone is not enough: the step has to apply an offer to the orders, so a revision
    // without an offer id stops here.
    if (!OrderRevisionPolicy::canApproveRevision(revision, user) || revision.revisionOfferId().value_or(QString()).isEmpty())
        co_return std::nullopt;
    auto collecting = services.pendingMembers(revision);
    const std::vector<OrderRevision> members = co_await collecting;
    auto inputs = std::make_shared<WorkflowSteps::ApproveInputs>();
    inputs->user = user;
    inputs->revision = revision;
    inputs->memberIds = controllerRevisionIds(members);
    inputs->actorId = services.ownerId(user);
    inputs->now = services.now();
    // Labels and rate are read once before the run, so a repeated run calculates with the same
    // values even if the settings change in between.
    inputs->stageLabels = services.productionStages();
    inputs->kdvRate = services.kdvRate();
    std::shared_ptr<const WorkflowSteps::ApproveInputs> in = inputs;
    auto running = services.store().run([in](OrderRevisionWorkflowReads &reads) { return WorkflowSteps::approve(reads, in); });
    const std::optional<OrderRevisionWorkflowWrites> writes = co_await running;
    const std::optional<Order> changed = controllerWrittenOrder(writes, orderId);
    // Called after the run has returned, so listeners never hear of an order whose step was
    // refused or failed.
    if (changed && onOrderUpdated)
        onOrderUpdated(*changed);
    co_return changed;
}

// Rejects every pending member of the group with the same text, actor and time; no order is
// changed, so there is no callback.
QCoro::Task<std::optional<OrderRevision>> OrderRevisionController::rejectRevision(QString rejectionReason, OrderRevision revision)
{
    const OrderRevisionWorkflowServices services = m_services;
    const std::optional<AppUser> user = services.currentUser();
    if (!OrderRevisionPolicy::canRejectRevision(revision, user))
        co_return std::nullopt;
    // Trimmed before both tests: a text of spaces counts as empty, and outer spaces do not use up
    // the limit. Four letters between two pairs of spaces count as 4, not 8.
    const QString reason = rejectionReason.trimmed();
    if (reason.isEmpty() || reason.size() > kMaxTextLength)
        co_return std::nullopt;
    auto collecting = services.pendingMembers(revision);
    const std::vector<OrderRevision> members = co_await collecting;
    auto inputs = std::make_shared<WorkflowSteps::RejectInputs>();
    inputs->user = user;
    inputs->revision = revision;
    inputs->memberIds = controllerRevisionIds(members);
    inputs->reason = reason;
    inputs->actorId = services.ownerId(user);
    inputs->now = services.now();
    std::shared_ptr<const WorkflowSteps::RejectInputs> in = inputs;
    auto running = services.store().run([in](OrderRevisionWorkflowReads &reads) { return WorkflowSteps::reject(reads, in); });
    const std::optional<OrderRevisionWorkflowWrites> writes = co_await running;
    // None as well if this revision was skipped in the step while other members were rejected.
    co_return controllerWrittenRevision(writes, revision.id());
}

} // namespace quorvalin
