/*
 * Decides whether a caller may get, list, create, update or delete orders of a company's product.
 * The registered rule resolves the caller's member record and standing once, then hands the
 * request to the check of its operation. A list is judged by its query and a new order by its
 * blank workflow state and its offer. An update is decoded on both sides and its differences are
 * sorted into field groups, each with a check of its own, and one refusal refuses the whole write.
 * Offer pricing and work-order numbers are compared with what the same batch writes.
 */
#include "features/orders/server/order_access_rules.h"

#include "common/utils/order_production_stage_resolver.h"
#include "features/offers/server/offer_rule_standing.h"
#include "features/orders/models/order_status.h"
#include "features/orders/repositories/firestore_order_repository_mapping.h"
#include "features/orders/server/order_rule_batch.h"
#include "features/orders/server/order_rule_revision.h"
#include "features/orders/server/order_rule_source_offer.h"
#include "features/orders/utils/order_production_stage_policy.h"
#include "platform/cloud/security/cloud_access_rules.h"
#include "platform/cloud/server/cloud_server_module.h"

#include <QDebug>
#include <QSet>
#include <QStringList>

#include <exception>

namespace quorvalin {

namespace {

using OrderRuleOperation = CloudRuleRequest::Operation;
namespace OrderStanding = OfferRuleStanding;

// companies/{companyId}/{productId}/root/orders/{orderId}
constexpr int kOrderRuleCompanySegment = 1;
// Doubles as the segment count of the collection: a list request has five segments, a request for
// one order six.
constexpr int kOrderRuleIdSegment = 5;

// These keys are read from raw documents and query filters, without decoding, so they have to be
// spelled as stored.
const QString kOrderRuleCreatedBy = QStringLiteral("createdByUserId");
const QString kOrderRuleSharedWith = QStringLiteral("visibleToUserIds");
const QString kOrderRuleStatus = QStringLiteral("status");
const QString kOrderRuleWorkOrderNumber = QStringLiteral("workOrderNumber");

// Filled once per request by allowsOrderRequest. Without a member both flags stay false, so a
// check on a flag alone refuses, while code that reads the member has to be sure of it first.
struct OrderRuleCaller {
    QString uid;
    std::optional<AppUser> member;
    bool manager = false;
    // Managers and members with approveOrders.
    bool approver = false;
};

// The creator's uid is not enough by itself: a caller without a member record sees no order, not
// even one they created.
bool viewsOrder(const OrderRuleCaller &caller, const CloudMap &order, const QString &rootUserEmail)
{
    // Orders carry their creator and grants under the same keys as offers.
    return caller.member && OrderStanding::viewsOffer(*caller.member, caller.uid, order, rootUserEmail);
}

// Joins the first four segments, so companies/c1/p1/root/orders/o1 gives companies/c1/p1/root.
QString orderRuleProductRoot(const CloudRuleRequest &request)
{
    return request.segments.mid(0, kOrderRuleIdSegment - 1).join(QLatin1Char('/'));
}

// Judges the query, not the documents it would return. Members who see everything may list without
// a filter; others need at least one filter that ties the list to themselves, to the assembly plan
// or to an offer they see.
bool allowsOrderList(const CloudRuleRequest &request, CloudRuleContext &context, const OrderRuleCaller &caller,
                     const QString &rootUserEmail)
{
    if (!caller.member)
        return false;
    if (OrderStanding::seesAllOffers(*caller.member, rootUserEmail))
        return true;
    if (!request.query)
        return false;
    for (const CloudQuery::Filter &filter : request.query->filters()) {
        // A filter on another user's uid gives no right, so the value has to be the caller's own.
        const bool callerValue = filter.value.isText() && filter.value.toText() == caller.uid;
        if (callerValue && filter.op == CloudFilterOperator::Equal && filter.field == kOrderRuleCreatedBy)
            return true;
        if (callerValue && filter.op == CloudFilterOperator::ArrayContains && filter.field == kOrderRuleSharedWith)
            return true;
        // The assembly plan shows every planned order to every member.
        if (filter.op == CloudFilterOperator::NotNull && filter.field == QStringLiteral("plannedAssemblyDate"))
            return true;
        // Whoever sees an offer may list its orders. The filter's text becomes part of a document
        // path below, so it has to be a single segment first; a text with slashes would name some
        // other document.
        const bool byOffer = filter.field == QStringLiteral("sourceOfferId") || filter.field == QStringLiteral("activeSourceOfferId");
        if (byOffer && filter.op == CloudFilterOperator::Equal && filter.value.isText()
            && OrderStanding::isSegment(filter.value.toText())) {
            const std::optional<CloudMap> offer = context.read(orderRuleProductRoot(request) + QStringLiteral("/offers/") + filter.value.toText());
            if (offer && OrderStanding::viewsOffer(*caller.member, caller.uid, *offer, rootUserEmail))
                return true;
        }
    }
    return false;
}

using OrderFields = Order::Fields;

// The top-level keys whose value the request changes.
QSet<QString> orderRuleChangedKeys(const CloudRuleRequest &request)
{
    // The keys of both documents are gathered, since a field present on one side only would
    // otherwise be missed.
    QSet<QString> keys;
    if (const CloudMap *stored = request.existing())
        for (const QString &key : stored->keys())
            keys.insert(key);
    if (request.incoming)
        for (const QString &key : request.incoming->keys())
            keys.insert(key);
    QSet<QString> changed;
    for (const QString &key : keys) {
        if (!request.keepsField(key))
            changed.insert(key);
    }
    return changed;
}

// Before anything is decoded: a status change that the caller may make in no case.
bool statusChangeCanPass(const CloudMap &stored, const CloudMap &incoming, const OrderRuleCaller &caller)
{
    // This is only a first gate on the raw values. For a change that passes,
    // allowsStatusTransition looks again at the target status and at who signed the step.
    const CloudValue from = stored.value(kOrderRuleStatus);
    const CloudValue to = incoming.value(kOrderRuleStatus);
    if (from == to)
        return true;
    const CloudValue pending(OrderStatusStorage::storageValue(OrderStatus::pendingApproval));
    if (from == pending) {
        // Approval and rejection: managers, or approvers who did not create the order.
        return caller.manager || (caller.approver && OrderStanding::offerCreator(stored) != caller.uid);
    }
    // Leaving any status but pending is a manager's step, such as cancelling an approved order or
    // reactivating a cancelled one.
    return caller.manager;
}

// A field added to this group has to be cleared in orderRuleOtherFields as well. Otherwise a
// change of it also counts among the remaining fields there and is refused to everyone but
// managers. The same holds for the other groups.
bool approvalFieldsChange(const OrderFields &a, const OrderFields &b)
{
    return a.status != b.status || a.approvedAt != b.approvedAt || a.approvedByUserId != b.approvedByUserId
           || a.workOrderNumber != b.workOrderNumber || a.statusBeforeCancel != b.statusBeforeCancel
           || a.cancelledByUserId != b.cancelledByUserId || a.cancelledAt != b.cancelledAt
           || a.cancellationReason != b.cancellationReason || a.reactivatedByUserId != b.reactivatedByUserId
           || a.reactivatedAt != b.reactivatedAt;
}

// The reason, the notes and the signature count as much as the flag, so editing the notes of a
// standing hold needs the same right as setting it.
bool holdFieldsChange(const OrderFields &a, const OrderFields &b)
{
    return a.isOnHold != b.isOnHold || a.holdReason != b.holdReason || a.holdNotes != b.holdNotes
           || a.holdSetByUserId != b.holdSetByUserId || a.holdSetAt != b.holdSetAt;
}

// Like the approval, hold and assembly groups, this one also serves orderRuleStartsBlank, where a
// difference from a blank order means that the field is already filled.
bool stageFieldsChange(const OrderFields &a, const OrderFields &b)
{
    return a.productionStageSnapshot != b.productionStageSnapshot || a.completedProductionStages != b.completedProductionStages
           || a.activeProductionRevisionNumber != b.activeProductionRevisionNumber || a.productionRuns != b.productionRuns;
}

// The sort stamp belongs to the group, although allowsAssemblyChange is more lenient when it is
// the only thing that changes.
bool assemblyFieldsChange(const OrderFields &a, const OrderFields &b)
{
    return a.plannedAssemblyDate != b.plannedAssemblyDate || a.plannedAssemblyDateKeys != b.plannedAssemblyDateKeys
           || a.plannedAssemblyDateAssignedAt != b.plannedAssemblyDateAssignedAt
           || a.plannedAssemblyDateAssignedByUserId != b.plannedAssemblyDateAssignedByUserId
           || a.assemblyPlanSortAt != b.assemblyPlanSortAt;
}

// The plan's days of an approved order that is still to be assembled, by managers and
// approvers. Its place within the day alone (the days as stored) the same members may set on any
// planned order that is not cancelled, completed ones included: reordering a day re-stamps every
// order on it.
bool allowsAssemblyChange(const OrderFields &a, const OrderFields &b, bool fullyCompleted, const OrderRuleCaller &caller)
{
    // The flag is true for managers too, so this one test admits both kinds of caller.
    if (!caller.approver)
        return false;
    // For example, a completed order that only gets a new assemblyPlanSortAt passes by the next
    // test, while moving it to another day falls through to the last one, which refuses completed
    // orders.
    const bool sortOnly = a.plannedAssemblyDate == b.plannedAssemblyDate && a.plannedAssemblyDateKeys == b.plannedAssemblyDateKeys
                          && a.plannedAssemblyDateAssignedAt == b.plannedAssemblyDateAssignedAt
                          && a.plannedAssemblyDateAssignedByUserId == b.plannedAssemblyDateAssignedByUserId;
    // An order without a planned day has no place within a day, so a new sort stamp on it falls
    // through to the stricter test.
    if (sortOnly && a.plannedAssemblyDate && a.status != OrderStatus::cancelled && b.status != OrderStatus::cancelled)
        return true;
    return a.status == OrderStatus::approved && !fullyCompleted;
}

// What the contact synchronisation writes (the customer and the contact), with the offer's
// number and date; the offer's pricing is a group of its own (OrderRuleSourceOffer).
bool customerSyncFieldsChange(const OrderFields &a, const OrderFields &b)
{
    // A change of these is open to managers and to members with createQuotes.
    return a.customerTitle != b.customerTitle || a.city != b.city || a.contactName != b.contactName || a.contactPhone != b.contactPhone
           || a.sourceOfferNumber != b.sourceOfferNumber || a.sourceOfferDate != b.sourceOfferDate;
}

// The fields of no group above, cleared so that what remains compares the rest.
OrderFields orderRuleOtherFields(OrderFields fields)
{
    // Both sides of a comparison pass through here, so the cleared fields come out equal and only
    // the rest can differ. A field that is not listed is therefore left to managers, which is also
    // where a newly added field of Order starts out until it is given a group.
    const OrderFields blank;
    fields.status = blank.status;
    fields.approvedAt = blank.approvedAt;
    fields.approvedByUserId = blank.approvedByUserId;
    fields.workOrderNumber = blank.workOrderNumber;
    fields.statusBeforeCancel = blank.statusBeforeCancel;
    fields.cancelledByUserId = blank.cancelledByUserId;
    fields.cancelledAt = blank.cancelledAt;
    fields.cancellationReason = blank.cancellationReason;
    fields.reactivatedByUserId = blank.reactivatedByUserId;
    fields.reactivatedAt = blank.reactivatedAt;
    fields.isOnHold = blank.isOnHold;
    fields.holdReason = blank.holdReason;
    fields.holdNotes = blank.holdNotes;
    fields.holdSetByUserId = blank.holdSetByUserId;
    fields.holdSetAt = blank.holdSetAt;
    fields.productionStageSnapshot = blank.productionStageSnapshot;
    fields.completedProductionStages = blank.completedProductionStages;
    fields.activeProductionRevisionNumber = blank.activeProductionRevisionNumber;
    fields.productionRuns = blank.productionRuns;
    fields.plannedAssemblyDate = blank.plannedAssemblyDate;
    fields.plannedAssemblyDateKeys = blank.plannedAssemblyDateKeys;
    fields.plannedAssemblyDateAssignedAt = blank.plannedAssemblyDateAssignedAt;
    fields.plannedAssemblyDateAssignedByUserId = blank.plannedAssemblyDateAssignedByUserId;
    fields.assemblyPlanSortAt = blank.assemblyPlanSortAt;
    fields.customerTitle = blank.customerTitle;
    fields.city = blank.city;
    fields.contactName = blank.contactName;
    fields.contactPhone = blank.contactPhone;
    fields.sourceOfferNumber = blank.sourceOfferNumber;
    fields.sourceOfferDate = blank.sourceOfferDate;
    // The pricing fields start here; their changes are judged through OrderRuleSourceOffer.
    fields.sourceOfferCurrency = blank.sourceOfferCurrency;
    fields.sourceOfferIsVatFree = blank.sourceOfferIsVatFree;
    fields.sourceOfferUnitPriceExclVat = blank.sourceOfferUnitPriceExclVat;
    fields.sourceOfferUnitPriceInclVat = blank.sourceOfferUnitPriceInclVat;
    fields.sourceOfferIsShippingExcluded = blank.sourceOfferIsShippingExcluded;
    fields.sourceOfferIsAssemblyExcluded = blank.sourceOfferIsAssemblyExcluded;
    fields.sourceOfferPaymentType = blank.sourceOfferPaymentType;
    fields.sourceOfferExchangeRate = blank.sourceOfferExchangeRate;
    // Grants have their own test in allowsOrderFieldGroups, which lets the order's creator change
    // them as well as managers.
    fields.visibleToUserIds = blank.visibleToUserIds;
    return fields;
}

// Runs when any approval field differs, so the status itself may be unchanged. A real transition
// also has to carry the caller's uid in the field that signs it, so nobody approves, cancels or
// reactivates in another member's name.
bool allowsStatusTransition(const Order &stored, const Order &changed, const OrderRuleCaller &caller, bool fullyCompleted)
{
    const OrderStatus from = stored.status();
    const OrderStatus to = changed.status();
    const bool creator = stored.createdByUserId() == caller.uid;
    // The creator is taken from the stored order. An approver who is no manager cannot decide on
    // an order of their own, while a manager can.
    const bool mayApprove = from == OrderStatus::pendingApproval && (caller.manager || (caller.approver && !creator));
    if (from == to)
        return caller.manager; // a correction outside the workflow
    // Only the presence of a number is tested here; allowsOrderFieldGroups checks that it is the
    // counter's next value.
    if (from == OrderStatus::pendingApproval && to == OrderStatus::approved)
        return mayApprove && changed.approvedByUserId() == caller.uid && changed.workOrderNumber().has_value();
    // Cancelling a pending order is its rejection, open to whoever could approve it. For any other
    // order it takes a manager, and production must not be complete.
    if (to == OrderStatus::cancelled)
        return (mayApprove || (caller.manager && !fullyCompleted)) && changed.cancelledByUserId() == caller.uid;
    if (from == OrderStatus::cancelled)
        return caller.manager && changed.reactivatedByUserId() == caller.uid;
    // Every other step is refused, for managers too, such as an approved order going back to
    // pending.
    return false;
}

// Reads the kind of step from the number of completed stages: 3 to 4 is a completion, 3 to 2 a
// revert. Anything else, such as 3 to 5 or an equal count with other stage data, needs the general
// right to manage stages.
bool allowsStageChange(const Order &stored, const Order &changed, const OrderRuleCaller &caller)
{
    // The dereference holds because allowsOrderUpdate has already refused a caller without a
    // member record.
    const AppUser &member = *caller.member;
    const int before = OrderProductionStageResolver::completedCount(stored);
    const int after = OrderProductionStageResolver::completedCount(changed);
    // The policy is asked about the stored order, the state from which the step is taken; in the
    // changed one the stage already counts as completed.
    if (after == before + 1)
        return OrderProductionStagePolicy::canCompleteNextStage(stored, member);
    if (after + 1 == before)
        return OrderProductionStagePolicy::canRevertLastStage(stored, member);
    return OrderProductionStagePolicy::canManageProductionStages(member);
}

std::optional<Order> orderRuleDecode(const QString &orderId, const CloudMap &data)
{
    // A throwing mapping must not end the rule with an exception; callers take the empty result as
    // a refusal.
    try {
        return FirestoreOrderRepositoryMapping::mapOrderData(orderId, data);
    } catch (const std::exception &error) {
        // An order that does not read cannot be judged: only the server side repairs it.
        qDebug().noquote() << QStringLiteral("Order rule refused an order that does not read: %1 (%2)").arg(orderId, QString::fromStdString(error.what()));
        return std::nullopt;
    }
}

// Whether an order other than this one, linked to the offer, is not cancelled, counting this
// one as the batch leaves it.
bool orderRuleOfferHasActiveOrder(CloudRuleContext &context, const QString &root, const QString &offerId, const OrderFields &order)
{
    if (order.status != OrderStatus::cancelled)
        return true;
    const QString orders = root + QStringLiteral("/orders");
    // This order was judged above by the fields passed in. Its path is skipped in the loop, so
    // that a stored copy with an older status cannot count as an active order.
    const QString ownPath = orders + QLatin1Char('/') + order.id;
    const CloudValue cancelled(OrderStatusStorage::storageValue(OrderStatus::cancelled));
    // An order can be linked by either field, so both are searched; one found by both is merely
    // looked at twice.
    for (const QString &link : {QStringLiteral("sourceOfferId"), QStringLiteral("activeSourceOfferId")}) {
        for (const auto &[path, data] : context.documentsWith(orders, link, CloudValue(offerId))) {
            // Anything but the stored text for cancelled counts as active, so an unclear status
            // withholds the pricing right.
            if (path != ownPath && data.value(kOrderRuleStatus) != cancelled)
                return true;
        }
    }
    return false;
}

// OfferEditPolicy::canEditOfferPricing on the server's standing: a linked order that is not
// cancelled keeps everyone but the root user and managers off the offer's pricing.
bool orderRuleEditsOfferPricing(CloudRuleContext &context, const QString &root, const OrderRuleCaller &caller, const CloudMap &offerData,
                                const Offer &offer, const OrderFields &order, const QString &rootUserEmail)
{
    // These two conditions bind managers as well.
    if (!offer.hasModuleConfiguration() || !OrderStanding::viewsOffer(*caller.member, caller.uid, offerData, rootUserEmail))
        return false;
    if (caller.manager)
        return true;
    if (offer.isRevision() || !caller.member->createQuotes())
        return false;
    // The search through the linked orders comes last, so it runs only for a member who passed
    // every other test.
    return !orderRuleOfferHasActiveOrder(context, root, offer.id(), order);
}

// The pricing synchronisation: the order takes exactly the per-unit pricing of the offer that
// governs it, as the batch leaves the offer (the sync writes the order after the offer is
// saved), from a caller who may edit that offer's pricing.
bool allowsPricingSync(CloudRuleContext &context, const QString &root, const OrderRuleCaller &caller, const OrderFields &order,
                       const QString &rootUserEmail)
{
    // The active source offer governs as soon as it is set, and an absent or empty one falls back
    // to the source offer. With source o1 and active source o2, the pricing has to match o2.
    const QString offerId = order.activeSourceOfferId && !order.activeSourceOfferId->isEmpty() ? *order.activeSourceOfferId : order.sourceOfferId;
    const std::optional<CloudMap> offerData = OrderRuleSourceOffer::readAfter(context, root, offerId);
    if (!offerData)
        return false;
    const std::optional<Offer> offer = OrderRuleSourceOffer::decode(offerId, *offerData);
    return offer && orderRuleEditsOfferPricing(context, root, caller, *offerData, *offer, order, rootUserEmail)
           && OrderRuleSourceOffer::carriesPricing(order, OrderRuleSourceOffer::pricing(context, root, *offer));
}

// Tests each group only when it changed, and all tests must pass: an update that moves the
// assembly day and also edits the customer needs both rights. The caller must have a member
// record, and both documents must be there.
bool allowsOrderFieldGroups(const CloudRuleRequest &request, CloudRuleContext &context, const OrderRuleCaller &caller,
                            const QString &rootUserEmail)
{
    const QString &orderId = request.segments[kOrderRuleIdSegment];
    const std::optional<Order> stored = orderRuleDecode(orderId, *request.existing());
    // The new document is decoded only once the stored one reads. If either fails, the update is
    // refused, for managers too.
    const std::optional<Order> changed = stored ? orderRuleDecode(orderId, *request.incoming) : std::nullopt;
    if (!changed)
        return false;
    const QString root = orderRuleProductRoot(request);
    // This is a copy because an accepted revision rewrites it below. The stored order itself stays
    // as read and is what the status and stage checks receive.
    OrderFields a = stored->fields();
    const OrderFields &b = changed->fields();
    // The fields a revision sets change only beside the revision itself; the groups below then
    // judge what else the write changes.
    if (OrderRuleRevision::revisionChanges(a, b)) {
        if (!OrderRuleRevision::allowsRevisionChange(context, root, *caller.member, caller.manager, a, b))
            return false;
        // Taking the revision's fields over into the stored side makes them equal in the
        // comparisons below, so an allowed revision is not refused a second time by another group.
        a = OrderRuleRevision::withRevisionFieldsOf(a, b);
    }
    // Completion is read from the stored order, so a write cannot loosen its own limits by
    // reverting a stage at the same time.
    const bool fullyCompleted = OrderProductionStageResolver::isFullyCompleted(*stored);
    const bool approving = a.status == OrderStatus::pendingApproval && b.status == OrderStatus::approved;
    if (approvalFieldsChange(a, b) && !allowsStatusTransition(*stored, *changed, caller, fullyCompleted))
        return false;
    // A number is handed out once, at approval: the counter's next value, taken in this commit.
    if (a.workOrderNumber != b.workOrderNumber
        && !(approving && !a.workOrderNumber && b.workOrderNumber && OrderRuleBatch::takesWorkOrderNumber(context, root, *b.workOrderNumber)))
        return false;
    if (holdFieldsChange(a, b)) {
        // Lifting or editing a hold is bound by the same conditions as setting one.
        if (a.status == OrderStatus::cancelled || fullyCompleted || !caller.approver)
            return false;
        // A hold is set only on an order that was approved once.
        if (b.isOnHold && !a.isOnHold && !a.workOrderNumber)
            return false;
    }
    // Approval takes the company's stage list into the order (and so into the run read from it),
    // completing nothing.
    const bool onlyApprovalSnapshot = approving && a.completedProductionStages == b.completedProductionStages
                                      && a.activeProductionRevisionNumber == b.activeProductionRevisionNumber
                                      && OrderProductionStageResolver::completedCount(*stored)
                                             == OrderProductionStageResolver::completedCount(*changed);
    // An approval that merely fills in the stage list skips this check, so approving needs no
    // right to manage stages.
    if (stageFieldsChange(a, b) && !onlyApprovalSnapshot && !allowsStageChange(*stored, *changed, caller))
        return false;
    if (assemblyFieldsChange(a, b) && !allowsAssemblyChange(a, b, fullyCompleted, caller))
        return false;
    if (customerSyncFieldsChange(a, b) && !caller.manager && !caller.member->createQuotes())
        return false;
    // Managers are not exempt here: they too have to write exactly the pricing of the governing
    // offer.
    if (OrderRuleSourceOffer::pricingChanges(a, b) && !allowsPricingSync(context, root, caller, b, rootUserEmail))
        return false;
    // The creator is read from the stored order, and being an approver is not enough to change who
    // sees it.
    if (a.visibleToUserIds != b.visibleToUserIds && !caller.manager && stored->createdByUserId() != caller.uid)
        return false;
    // Whatever no group claims is a manager's to change. The stored side already carries the
    // revision's fields here, so an allowed revision does not count as a difference.
    if (orderRuleOtherFields(a) != orderRuleOtherFields(b) && !caller.manager)
        return false;
    return true;
}

// A new order starts the workflow from nothing: no approval, number, cancellation, hold,
// production stage or assembly plan, and no revision governing it yet.
bool orderRuleStartsBlank(const OrderFields &order)
{
    // Comparing with a blank order reuses the group checks, so a field added to one of these
    // groups must also be blank at creation. The customer, pricing and grant fields are not
    // tested, since a new order may bring them along.
    const OrderFields blank;
    return !approvalFieldsChange(blank, order) && !holdFieldsChange(blank, order) && !stageFieldsChange(blank, order)
           && !assemblyFieldsChange(blank, order) && order.activeRevisionNumber == 0
           && (!order.activeSourceOfferId || order.activeSourceOfferId->isEmpty());
}

// The order names an offer of its product root that the creator sees, and copies its per-unit
// pricing as the batch leaves the offer.
bool orderRuleCopiesVisibleOffer(const CloudRuleRequest &request, CloudRuleContext &context, const OrderRuleCaller &caller,
                                 const OrderFields &order, const QString &rootUserEmail)
{
    const QString root = orderRuleProductRoot(request);
    // Looking at the source offer is enough, because orderRuleStartsBlank runs first and refuses
    // an order that already names an active source offer.
    const std::optional<CloudMap> offerData = OrderRuleSourceOffer::readAfter(context, root, order.sourceOfferId);
    if (!offerData || !OrderStanding::viewsOffer(*caller.member, caller.uid, *offerData, rootUserEmail))
        return false;
    const std::optional<Offer> offer = OrderRuleSourceOffer::decode(order.sourceOfferId, *offerData);
    return offer && OrderRuleSourceOffer::carriesPricing(order, OrderRuleSourceOffer::pricing(context, root, *offer));
}

// The tests on the raw document come first; decoding and the offer lookup follow only for a
// request that passed them.
bool allowsOrderCreate(const CloudRuleRequest &request, CloudRuleContext &context, const OrderRuleCaller &caller,
                       const QString &rootUserEmail)
{
    if (!caller.member || !request.incoming || !OrderStanding::createsOrders(*caller.member, rootUserEmail))
        return false;
    const CloudMap &data = *request.incoming;
    // A creator has to enter their own uid, because the later checks on approving and on changing
    // grants rely on this field.
    if (OrderStanding::offerCreator(data) != caller.uid)
        return false;
    if (data.value(kOrderRuleStatus) != CloudValue(OrderStatusStorage::storageValue(OrderStatus::pendingApproval)))
        return false;
    // This looks at the raw value, whatever decoding would make of it; the decoded number is
    // tested once more with the blank order.
    if (!data.value(kOrderRuleWorkOrderNumber).isNull())
        return false;
    const std::optional<Order> order = orderRuleDecode(request.segments[kOrderRuleIdSegment], data);
    return order && orderRuleStartsBlank(order->fields()) && orderRuleCopiesVisibleOffer(request, context, caller, order->fields(), rootUserEmail);
}

bool allowsOrderUpdate(const CloudRuleRequest &request, CloudRuleContext &context, const OrderRuleCaller &caller,
                       const QString &rootUserEmail)
{
    const CloudMap *stored = request.existing();
    if (!caller.member || !stored || !request.incoming || !viewsOrder(caller, *stored, rootUserEmail))
        return false;
    // Both fields are fixed for good, for managers too. The rule that approvers do not decide on
    // their own orders rests on the creator staying the same.
    if (!request.keepsField(kOrderRuleCreatedBy) || !request.keepsField(QStringLiteral("id")))
        return false;
    // A write that changes nothing passes before any decoding, so even an order that does not read
    // can be written back as it is.
    if (orderRuleChangedKeys(request).isEmpty())
        return true;
    if (!statusChangeCanPass(*stored, *request.incoming, caller))
        return false;
    return allowsOrderFieldGroups(request, context, caller, rootUserEmail);
}

// Every order request enters here, and the caller's standing is worked out once for the checks
// that follow.
bool allowsOrderRequest(const CloudRuleRequest &request, CloudRuleContext &context, const QString &rootUserEmail)
{
    if (!request.caller.uid || request.caller.uid->isEmpty())
        return false;
    const bool collection = request.segments.size() == kOrderRuleIdSegment;
    // A list has to address the collection and every other operation a single order. The exact
    // size is also what allows the checks above to index the order's id without testing the range.
    if (request.operation == OrderRuleOperation::List ? !collection : request.segments.size() != kOrderRuleIdSegment + 1)
        return false; // nothing lives below an order
    OrderRuleCaller caller;
    caller.uid = *request.caller.uid;
    caller.member = OrderStanding::member(context, request.segments[kOrderRuleCompanySegment], caller.uid);
    if (caller.member) {
        caller.manager = OrderStanding::isManagerOrRoot(*caller.member, rootUserEmail);
        caller.approver = caller.manager || caller.member->approveOrders();
    }
    switch (request.operation) {
    case OrderRuleOperation::Get: {
        const CloudMap *stored = request.existing();
        // A missing order tells nothing.
        return !stored || viewsOrder(caller, *stored, rootUserEmail);
    }
    case OrderRuleOperation::List:
        return allowsOrderList(request, context, caller, rootUserEmail);
    case OrderRuleOperation::Create:
        return allowsOrderCreate(request, context, caller, rootUserEmail);
    case OrderRuleOperation::Update:
        return allowsOrderUpdate(request, context, caller, rootUserEmail);
    case OrderRuleOperation::Delete:
        // The order is not decoded for this, so a manager can also remove one that does not read.
        return caller.manager;
    }
    return false;
}

} // namespace

void OrderAccessRules::registerIn(CloudServerModule &module, const QString &rootUserEmail)
{
    // The email is captured by value, as the rule runs after this call has returned. The pattern
    // can match paths of several depths, which allowsOrderRequest tells apart by their segment
    // count.
    module.addRule(QStringLiteral("companies/*/*/root/orders/**"), [rootUserEmail](const CloudRuleRequest &request, CloudRuleContext &context) {
        return allowsOrderRequest(request, context, rootUserEmail);
    });
}

} // namespace quorvalin
