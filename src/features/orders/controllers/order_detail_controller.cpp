/*
 * Carries out the changes a user makes to one order from its detail page. A change operation tests
 * its policy on the copy in m_order to refuse early, then passes the repository a builder that
 * tests the policy again on the stored order and derives the change from that one, so a page
 * showing old data does not write it back. persistChange hands the builder over, and publish puts
 * the stored result into m_order and tells the listeners. Operations are coroutines, so builders
 * own copies of what they need, and members are reached after a wait only while a QPointer shows
 * the controller still exists. Deletion goes straight to the repository and publishes nothing.
 */
#include "features/orders/controllers/order_detail_controller.h"

#include "common/utils/order_production_stage_resolver.h"
#include "core/app/app_repository_registry.h"
#include "core/stores/app_settings.h"
#include "features/assembly_plan/utils/assembly_plan_date_codec.h"
#include "features/assembly_plan/utils/order_assembly_occupancy.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/offers/repositories/offer_repository.h"
#include "features/offers/utils/offer_delete_policy.h"
#include "features/offers/utils/offer_owner_identity.h"
#include "features/orders/models/order_copy_with.h"
#include "features/orders/services/financial_record_builder.h"
#include "features/orders/utils/order_approval_policy.h"
#include "features/orders/utils/order_cancel_policy.h"
#include "features/orders/utils/order_field_patches.h"
#include "features/orders/utils/order_hold_policy.h"
#include "features/orders/utils/order_logistics_policy.h"
#include "features/orders/utils/order_production_stage_policy.h"

#include <QDebug>
#include <QPointer>
#include <QScopeGuard>

namespace quorvalin {

namespace {

// Trimmed text within the length limit; none when it is too long.
std::optional<QString> detailControllerBoundedText(const QString &text, const char *what)
{
    // Trimming comes before measuring, so surrounding blanks do not count: 9999 characters between
    // spaces pass, 10000 are refused. size() counts UTF-16 units, so an emoji outside the basic
    // plane takes two.
    const QString trimmed = text.trimmed();
    if (trimmed.size() > OrderDetailController::kMaxTextLength) {
        qDebug().noquote() << "Order change refused: the" << what << "is longer than" << OrderDetailController::kMaxTextLength
                           << "characters";
        // None means too long, while blank input gives an empty string. Callers need the
        // difference: rejectOrder refuses both, and completeProductionStage turns an empty note
        // into no note but refuses a long one.
        return std::nullopt;
    }
    return trimmed;
}

// A rejection (with its reason) or a cancellation: the status it had is remembered.
OrderChange cancelledChange(const Order &stored, const std::optional<QString> &owner, const LocalDateTime &now,
                            const std::optional<QString> &reason)
{
    OrderReplacements with;
    with.status = OrderStatus::cancelled;
    // Taken from the stored order, not from the replacement above, and kept in its storage form
    // because reactivateOrder turns it back with fromStorageValue.
    with.statusBeforeCancel = OrderStatusStorage::storageValue(stored.status());
    with.cancelledByUserId = owner;
    with.cancelledAt = now;
    with.cancellationReason = reason;
    // The two empty places are the field patches and the financial record; only the stage and
    // assembly date operations give patches, and only approval gives a record.
    return OrderChange{OrderCopyWith::copyWith(stored, with), std::nullopt, std::nullopt};
}

} // namespace

OrderDetailController::OrderDetailController(Order order, OrderUpdated onOrderUpdated, QObject *parent)
    : OrderDetailController(std::move(order), std::move(onOrderUpdated), OrderDetailControllerDependencies{}, parent)
{
}

OrderDetailController::OrderDetailController(Order order, OrderUpdated onOrderUpdated,
                                             OrderDetailControllerDependencies dependencies, QObject *parent)
    : QObject(parent), m_order(std::move(order)), m_dependencies(std::move(dependencies)),
      m_onOrderUpdated(std::move(onOrderUpdated))
{
    // Each empty function is filled on its own, so a caller can supply just currentUser and keep
    // the application's repositories. Afterwards none of the four is empty, which is why the other
    // methods call them without testing. They are called at each use and not cached here, so a
    // later sign-in is noticed.
    if (!m_dependencies.orderRepository)
        m_dependencies.orderRepository = &AppRepositoryRegistry::orderRepository;
    if (!m_dependencies.offerRepository)
        m_dependencies.offerRepository = &AppRepositoryRegistry::offerRepository;
    if (!m_dependencies.currentUser)
        m_dependencies.currentUser = [] { return AuthController::instance().currentUser(); };
    if (!m_dependencies.productionStages)
        m_dependencies.productionStages = [] { return AppSettings::instance().productionStages(); };
}

OrderDetailController::~OrderDetailController() = default;

QVariant OrderDetailController::linkedOfferValue() const
{
    // An invalid QVariant reaches QML as undefined, so bindings can test for a missing offer.
    return m_linkedOffer ? QVariant::fromValue(*m_linkedOffer) : QVariant();
}

void OrderDetailController::replaceOrder(const Order &order)
{
    // The given copy also becomes the base of the next operation: its id is the one written to,
    // and the early policy tests read it.
    publish(order);
}

void OrderDetailController::replaceLinkedOffer(std::optional<Offer> offer)
{
    // None clears the offer. The one signal serves both linkedOffer and hasLinkedOffer, so it has
    // to follow the assignment.
    m_linkedOffer = std::move(offer);
    emit linkedOfferChanged();
}

void OrderDetailController::publish(const Order &order)
{
    // The member is set before anyone is told, so a slot or callback that reads order() already
    // gets the new copy.
    m_order = order;
    emit orderChanged();
    if (m_onOrderUpdated)
        m_onOrderUpdated(order);
}

OrderRepository &OrderDetailController::orderRepository() const
{
    // The function may give null. Callers here are coroutines, so the exception reaches whoever
    // awaits the operation.
    OrderRepository *repository = m_dependencies.orderRepository();
    if (!repository)
        throw std::logic_error("no order repository");
    return *repository;
}

QCoro::Task<std::optional<Offer>> OrderDetailController::resolveSourceOffer()
{
    // The source offer's id is used only when no active id is set. An id that is blank after
    // trimming means no offer, and the repository is not asked.
    const QString id = m_order.activeSourceOfferId().value_or(m_order.sourceOfferId()).trimmed();
    if (id.isEmpty())
        co_return std::nullopt;
    OfferRepository *offers = m_dependencies.offerRepository();
    // Unlike a missing order repository, which throws, a missing offer repository just gives no
    // offer; approveOrder then stops if it has none from elsewhere.
    if (!offers)
        co_return std::nullopt;
    auto looking = offers->getOfferById(id);
    const std::optional<Offer> offer = co_await looking;
    co_return offer;
}

QCoro::Task<std::optional<Order>> OrderDetailController::persistChange(bool needsWorkOrderNumber, OrderChangeBuilder build)
{
    // Taken before the wait, since the controller may be destroyed during it. The id below is
    // copied for the same reason: it must stay valid whatever happens to m_order meanwhile.
    QPointer<OrderDetailController> self = this;
    const QString orderId = m_order.id();
    // The builder is moved away and may run after the calling operation's controller is gone, so
    // it must capture by value and never capture this.
    auto changing = orderRepository().changeOrder(orderId, needsWorkOrderNumber, std::move(build));
    const std::optional<Order> stored = co_await changing;
    // A page that closed meanwhile has no copy left to replace; the opener still hears nothing
    // since its callback went with the controller.
    if (stored && self)
        self->publish(*stored);
    // Returned even when the controller is gone, so the awaiting operation can still report what
    // was written.
    co_return stored;
}

QCoro::Task<void> OrderDetailController::loadLinkedOffer()
{
    QPointer<OrderDetailController> self = this;
    auto resolving = resolveSourceOffer();
    // A lookup that finds nothing also replaces the linked offer, so an earlier offer does not
    // stay on show.
    std::optional<Offer> offer = co_await resolving;
    if (self)
        self->replaceLinkedOffer(std::move(offer));
}

QCoro::Task<std::optional<Order>> OrderDetailController::approveOrder(std::optional<Offer> offer)
{
    // A second tap while an approval runs gets none at once and starts no second write. The test
    // and the set have no wait between them, so calls on the same thread cannot both pass.
    if (m_isApproving)
        co_return std::nullopt;
    m_isApproving = true;
    QPointer<OrderDetailController> self = this;
    // Clears the flag on every way out, early returns and exceptions included; without it one
    // refusal would block approval for good. It goes through the pointer because the controller
    // may be gone by then.
    const auto idle = qScopeGuard([self] {
        if (self)
            self->m_isApproving = false;
    });

    const std::optional<AppUser> user = m_dependencies.currentUser();
    if (!user || !OrderApprovalPolicy::canApproveOrder(m_order, user))
        co_return std::nullopt;
    // The caller's offer comes first, then the one already loaded, and only then a lookup. A
    // looked-up offer serves this approval alone and is not kept as the linked offer.
    if (!offer)
        offer = m_linkedOffer;
    if (!offer) {
        auto resolving = resolveSourceOffer();
        offer = co_await resolving;
    }
    // The lookup may have outlived the controller, and persistChange is a member, so the operation
    // ends here in that case. Without an offer there is nothing to build the financial record
    // from.
    if (!offer || !self)
        co_return std::nullopt;

    const std::optional<QString> owner = OfferOwnerIdentity::currentOwnerId(user);
    // One time for both the approval and the financial record, so the two agree.
    const LocalDateTime now = LocalDateTime::now();
    const QStringList stages = m_dependencies.productionStages();
    const Offer governing = *offer;
    OrderChangeBuilder build = [user, owner, now, stages, governing](const Order &stored,
                                                                     std::optional<std::int64_t> newNumber) -> std::optional<OrderChange> {
        if (!OrderApprovalPolicy::canApproveOrder(stored, user))
            return std::nullopt;
        // A number once given is kept: a stored 41 stays 41 even when 57 is offered, and an order
        // without one takes 57. With neither, nothing is written, so no order is approved without
        // a number.
        const std::optional<std::int64_t> number = stored.workOrderNumber() ? stored.workOrderNumber() : newNumber;
        if (!number)
            return std::nullopt;
        // Two copies are made in turn because the financial record needs an order that already
        // carries its number. The record is built while the order still has its stored status.
        OrderReplacements numbering;
        numbering.workOrderNumber = number;
        const Order numbered = OrderCopyWith::copyWith(stored, numbering);
        FinancialRecord record = FinancialRecordBuilder::fromOfferAndOrder(now, owner, governing, numbered);
        OrderReplacements approving;
        approving.status = OrderStatus::approved;
        approving.approvedByUserId = owner;
        approving.approvedAt = now;
        // The order keeps the stage labels that stood when the approval was asked for, as read
        // above.
        approving.productionStageSnapshot = stages;
        // The record travels in the same change as the order, so the repository receives both
        // together.
        return OrderChange{OrderCopyWith::copyWith(numbered, approving), std::nullopt, std::move(record)};
    };
    // True asks for a new work order number; the other operations pass false, and their builders
    // ignore that argument.
    auto persisting = persistChange(true, std::move(build));
    const std::optional<Order> approved = co_await persisting;
    co_return approved;
}

QCoro::Task<std::optional<Order>> OrderDetailController::rejectOrder(QString reason)
{
    const std::optional<AppUser> user = m_dependencies.currentUser();
    // Rejecting is the other answer to the approval question, so it uses the approval rule and not
    // the cancel rule.
    if (!user || !OrderApprovalPolicy::canApproveOrder(m_order, user))
        co_return std::nullopt;
    const std::optional<QString> trimmed = detailControllerBoundedText(reason, "rejection reason");
    // A rejection needs a reason: blank text is refused just as text over the limit is.
    if (!trimmed || trimmed->isEmpty())
        co_return std::nullopt;
    const std::optional<QString> owner = OfferOwnerIdentity::currentOwnerId(user);
    const LocalDateTime now = LocalDateTime::now();
    const QString text = *trimmed;
    OrderChangeBuilder build = [user, owner, now, text](const Order &stored, std::optional<std::int64_t>) -> std::optional<OrderChange> {
        if (!OrderApprovalPolicy::canApproveOrder(stored, user))
            return std::nullopt;
        // A rejection ends in the cancelled status and carries its reason; cancelOrder passes none
        // in that place.
        return cancelledChange(stored, owner, now, text);
    };
    auto persisting = persistChange(false, std::move(build));
    const std::optional<Order> rejected = co_await persisting;
    co_return rejected;
}

QCoro::Task<std::optional<Order>> OrderDetailController::cancelOrder()
{
    const std::optional<AppUser> user = m_dependencies.currentUser();
    // The user goes to the policy as it is, so the policy also decides about a missing one. The
    // same holds for reactivation, holds and assembly dates.
    if (!OrderCancelPolicy::canCancelOrder(m_order, user))
        co_return std::nullopt;
    const std::optional<QString> owner = OfferOwnerIdentity::currentOwnerId(user);
    const LocalDateTime now = LocalDateTime::now();
    OrderChangeBuilder build = [user, owner, now](const Order &stored, std::optional<std::int64_t>) -> std::optional<OrderChange> {
        if (!OrderCancelPolicy::canCancelOrder(stored, user))
            return std::nullopt;
        return cancelledChange(stored, owner, now, std::nullopt);
    };
    auto persisting = persistChange(false, std::move(build));
    const std::optional<Order> cancelled = co_await persisting;
    co_return cancelled;
}

QCoro::Task<std::optional<Order>> OrderDetailController::reactivateOrder()
{
    const std::optional<AppUser> user = m_dependencies.currentUser();
    if (!OrderCancelPolicy::canReactivateOrder(m_order, user))
        co_return std::nullopt;
    const std::optional<QString> owner = OfferOwnerIdentity::currentOwnerId(user);
    const LocalDateTime now = LocalDateTime::now();
    OrderChangeBuilder build = [user, owner, now](const Order &stored, std::optional<std::int64_t>) -> std::optional<OrderChange> {
        if (!OrderCancelPolicy::canReactivateOrder(stored, user))
            return std::nullopt;
        OrderReplacements with;
        // Undoes what cancelledChange did: an order cancelled while approved stored the value for
        // approved and gets that status back. It is read from the stored order, so clearing the
        // field below does not disturb it.
        with.status = OrderStatusStorage::fromStorageValue(stored.statusBeforeCancel());
        with.reactivatedByUserId = owner;
        with.reactivatedAt = now;
        // A replacement left empty keeps the stored value, so removing the cancellation details
        // takes these flags. Who reactivated the order, and when, is kept in fields of its own.
        OrderClearFlags clear;
        clear.clearStatusBeforeCancel = true;
        clear.clearCancelledByUserId = true;
        clear.clearCancelledAt = true;
        clear.clearCancellationReason = true;
        return OrderChange{OrderCopyWith::copyWith(stored, with, clear), std::nullopt, std::nullopt};
    };
    auto persisting = persistChange(false, std::move(build));
    const std::optional<Order> reactivated = co_await persisting;
    co_return reactivated;
}

QCoro::Task<std::optional<Order>> OrderDetailController::setOnHold(std::optional<QString> notes, OrderHoldReason reason)
{
    const std::optional<AppUser> user = m_dependencies.currentUser();
    if (!OrderHoldPolicy::canSetHoldOnDetail(m_order, user))
        co_return std::nullopt;
    std::optional<QString> trimmed;
    if (notes) {
        trimmed = detailControllerBoundedText(*notes, "hold note");
        // A note over the limit refuses the whole hold, so the order is not put on hold with its
        // note silently lost.
        if (!trimmed)
            co_return std::nullopt;
    }
    // The reason "other" explains nothing by itself, so it needs a note with text: "other" with
    // only spaces is refused, while any other reason passes without a note.
    if (reason == OrderHoldReason::other && (!trimmed || trimmed->isEmpty()))
        co_return std::nullopt;
    const std::optional<QString> owner = OfferOwnerIdentity::currentOwnerId(user);
    const LocalDateTime now = LocalDateTime::now();
    OrderChangeBuilder build = [user, owner, now, trimmed, reason](const Order &stored,
                                                                   std::optional<std::int64_t>) -> std::optional<OrderChange> {
        if (!OrderHoldPolicy::canSetHoldOnDetail(stored, user))
            return std::nullopt;
        OrderReplacements with;
        // The status is left alone, since a hold lies beside it.
        with.isOnHold = true;
        with.holdReason = reason;
        with.holdNotes = trimmed;
        with.holdSetByUserId = owner;
        with.holdSetAt = now;
        return OrderChange{OrderCopyWith::copyWith(stored, with), std::nullopt, std::nullopt};
    };
    auto persisting = persistChange(false, std::move(build));
    const std::optional<Order> held = co_await persisting;
    co_return held;
}

QCoro::Task<std::optional<Order>> OrderDetailController::clearOnHold()
{
    const std::optional<AppUser> user = m_dependencies.currentUser();
    if (!OrderHoldPolicy::canClearHold(m_order, user))
        co_return std::nullopt;
    OrderChangeBuilder build = [user](const Order &stored, std::optional<std::int64_t>) -> std::optional<OrderChange> {
        if (!OrderHoldPolicy::canClearHold(stored, user))
            return std::nullopt;
        // Releasing a hold only removes; the user is captured for the rule and is not recorded as
        // having released it.
        OrderClearFlags clear;
        clear.clearHold = true;
        return OrderChange{OrderCopyWith::copyWith(stored, {}, clear), std::nullopt, std::nullopt};
    };
    auto persisting = persistChange(false, std::move(build));
    const std::optional<Order> released = co_await persisting;
    co_return released;
}

QCoro::Task<std::optional<Order>> OrderDetailController::completeProductionStage(std::optional<QString> notes)
{
    // revertLastProductionStage uses the same flag, so completing and undoing a stage cannot
    // overlap on this controller.
    if (m_isUpdatingStages)
        co_return std::nullopt;
    m_isUpdatingStages = true;
    QPointer<OrderDetailController> self = this;
    const auto idle = qScopeGuard([self] {
        if (self)
            self->m_isUpdatingStages = false;
    });

    const std::optional<AppUser> user = m_dependencies.currentUser();
    if (!user || !OrderProductionStagePolicy::canCompleteNextStage(m_order, user))
        co_return std::nullopt;
    const std::optional<QString> label = OrderProductionStageResolver::nextStageLabel(m_order);
    // No next stage means there is nothing left to complete.
    if (!label)
        co_return std::nullopt;
    std::optional<QString> trimmedNotes;
    if (notes) {
        trimmedNotes = detailControllerBoundedText(*notes, "completion note");
        if (!trimmedNotes)
            co_return std::nullopt;
        // A blank note is stored as no note, not as empty text.
        if (trimmedNotes->isEmpty())
            trimmedNotes.reset();
    }
    // The entry is made before the write, so its time is the moment of the request and not that of
    // the commit. The user's name is kept next to the id.
    OrderProductionStageEntry::Fields entryFields;
    entryFields.stageLabel = *label;
    entryFields.enteredAt = LocalDateTime::now();
    entryFields.enteredByUserId = OfferOwnerIdentity::currentOwnerId(user);
    entryFields.enteredByUserName = user->name();
    entryFields.completionNotes = trimmedNotes;
    const OrderProductionStageEntry entry(entryFields);
    // The stage the user saw as next: another device that completed it first makes the stored
    // order's next stage a different one, which this tap never meant.
    const int seenCompleted = OrderProductionStageResolver::completedCount(m_order);
    const QString seenLabel = *label;
    OrderChangeBuilder build = [user, entry, seenCompleted, seenLabel](const Order &stored,
                                                                       std::optional<std::int64_t>) -> std::optional<OrderChange> {
        if (!OrderProductionStagePolicy::canCompleteNextStage(stored, user))
            return std::nullopt;
        // If the page saw 2 stages done and another device has since completed the third, the
        // stored count is 3 and the request is refused instead of completing the fourth. Comparing
        // the label as well catches an equal count with a different next stage.
        if (OrderProductionStageResolver::completedCount(stored) != seenCompleted ||
            OrderProductionStageResolver::nextStageLabel(stored) != seenLabel)
            return std::nullopt;
        // The stages belong to the active run, so that run is copied, extended and put back into
        // the order. Starting from the stored run keeps what others wrote to it.
        const OrderProductionPipelineRun run = OrderProductionStageResolver::activeRun(stored);
        std::vector<OrderProductionStageEntry> completed = run.completedStages();
        completed.push_back(entry);
        const Order updated = OrderProductionStageResolver::withActiveRun(stored, run.copyWith(std::move(completed)));
        // The patches must come from the updated order; built from the stored one they would carry
        // the old stages.
        return OrderChange{updated, OrderFieldPatches::productionStages(updated), std::nullopt};
    };
    auto persisting = persistChange(false, std::move(build));
    const std::optional<Order> advanced = co_await persisting;
    co_return advanced;
}

QCoro::Task<std::optional<Order>> OrderDetailController::revertLastProductionStage()
{
    if (m_isUpdatingStages)
        co_return std::nullopt;
    m_isUpdatingStages = true;
    QPointer<OrderDetailController> self = this;
    const auto idle = qScopeGuard([self] {
        if (self)
            self->m_isUpdatingStages = false;
    });

    const std::optional<AppUser> user = m_dependencies.currentUser();
    if (!OrderProductionStagePolicy::canRevertLastStage(m_order, user))
        co_return std::nullopt;
    // The entry the user saw last: a second undo from another screen must not take one more.
    const std::optional<OrderProductionStageEntry> seenLast = OrderProductionStageResolver::lastCompletedEntry(m_order);
    const int seenCompleted = OrderProductionStageResolver::completedCount(m_order);
    OrderChangeBuilder build = [user, seenLast, seenCompleted](const Order &stored,
                                                               std::optional<std::int64_t>) -> std::optional<OrderChange> {
        if (!OrderProductionStagePolicy::canRevertLastStage(stored, user))
            return std::nullopt;
        // With 3 stages seen and one undone elsewhere, the stored count is 2 and nothing more is
        // removed. The entry is compared too, because a stage undone and completed again gives the
        // count 3 once more, but with another last entry.
        if (OrderProductionStageResolver::completedCount(stored) != seenCompleted ||
            OrderProductionStageResolver::lastCompletedEntry(stored) != seenLast)
            return std::nullopt;
        const OrderProductionPipelineRun run = OrderProductionStageResolver::activeRun(stored);
        std::vector<OrderProductionStageEntry> completed = run.completedStages();
        // pop_back on an empty vector is undefined, so this test stands whatever the policy
        // allowed.
        if (completed.empty())
            return std::nullopt;
        completed.pop_back();
        const Order updated = OrderProductionStageResolver::withActiveRun(stored, run.copyWith(std::move(completed)));
        return OrderChange{updated, OrderFieldPatches::productionStages(updated), std::nullopt};
    };
    auto persisting = persistChange(false, std::move(build));
    const std::optional<Order> reverted = co_await persisting;
    co_return reverted;
}

QCoro::Task<std::optional<Order>> OrderDetailController::setPlannedAssemblyDate(QDate date)
{
    const std::optional<AppUser> user = m_dependencies.currentUser();
    // The date is tested first because an invalid one has no calendar day to make a key from.
    if (!date.isValid() || !OrderLogisticsPolicy::canSetAssemblyDate(m_order, user))
        co_return std::nullopt;
    // The picked day's own calendar fields: through an instant, devices east of the business
    // calendar would store the day before.
    const QString key = AssemblyPlanDateCodec::toDateKey(date);
    const std::optional<QString> owner = OfferOwnerIdentity::currentOwnerId(user);
    const LocalDateTime now = LocalDateTime::now();
    OrderChangeBuilder build = [user, owner, now, key](const Order &stored, std::optional<std::int64_t>) -> std::optional<OrderChange> {
        if (!OrderLogisticsPolicy::canSetAssemblyDate(stored, user))
            return std::nullopt;
        const QStringList keys = OrderAssemblyOccupancy::dateKeys(stored);
        // An order without days gets just the picked one. Otherwise the block moves by its first
        // day: with the 10th, 11th and 12th stored and the 20th picked, it is shifted from the
        // 10th to the 20th. The days come from the stored order, so one added on another device
        // moves along.
        const QStringList newKeys = keys.isEmpty() ? QStringList{key} : OrderAssemblyOccupancy::shiftKeys(keys, keys.first(), key);
        const Order planned = OrderAssemblyOccupancy::applyDateKeys(stored, newKeys, now, owner);
        return OrderChange{planned, OrderFieldPatches::assemblyPlan(planned), std::nullopt};
    };
    auto persisting = persistChange(false, std::move(build));
    const std::optional<Order> planned = co_await persisting;
    co_return planned;
}

QCoro::Task<std::optional<Order>> OrderDetailController::clearPlannedAssemblyDate()
{
    const std::optional<AppUser> user = m_dependencies.currentUser();
    if (!OrderLogisticsPolicy::canClearAssemblyDate(m_order, user))
        co_return std::nullopt;
    OrderChangeBuilder build = [user](const Order &stored, std::optional<std::int64_t>) -> std::optional<OrderChange> {
        if (!OrderLogisticsPolicy::canClearAssemblyDate(stored, user))
            return std::nullopt;
        OrderClearFlags clear;
        // The patches below are made from the cleared copy, so they describe the plan without its
        // date.
        clear.clearPlannedAssemblyDate = true;
        const Order cleared = OrderCopyWith::copyWith(stored, {}, clear);
        return OrderChange{cleared, OrderFieldPatches::assemblyPlan(cleared), std::nullopt};
    };
    auto persisting = persistChange(false, std::move(build));
    const std::optional<Order> cleared = co_await persisting;
    co_return cleared;
}

QCoro::Task<bool> OrderDetailController::deleteOrder()
{
    // This rule looks at the user alone and not at the order, so there is nothing to test again on
    // the stored copy and no builder is needed.
    if (!OfferDeletePolicy::canDeleteRecords(m_dependencies.currentUser()))
        co_return false;
    auto deleting = orderRepository().deleteOrder(m_order.id());
    // No member is touched after this wait, so no QPointer is needed. Neither m_order nor the
    // opener's callback learns of the deletion; the caller has to act on the result, and a failure
    // that throws never reaches the true below.
    co_await deleting;
    co_return true;
}

} // namespace quorvalin
