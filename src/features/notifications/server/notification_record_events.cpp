/*
 * Compares the earlier and the later state of a record and derives the notification events of that
 * change, without reading or writing anything. An absent earlier state means creation and is
 * handled first, so a record created in an already approved state is reported as created or
 * requested, not as approved. Later changes count on the transition into a state, which keeps an
 * unrelated edit of an approved record silent. Order and revision events carry a category and no
 * addressee; discount request events carry an addressee and no category, and the delivery picks
 * its recipients by that difference.
 */
#include "features/notifications/server/notification_record_events.h"

#include <QSet>

#include <utility>

namespace quorvalin {

namespace {

using NotificationRecordEvent = NotificationRecordEvents::Event;

const QString kNotificationOrderRoute = QStringLiteral("order_detail");
const QString kNotificationOfferRoute = QStringLiteral("offer_detail");

// Leaves addressee unset, which makes the delivery choose recipients by who may view the order. An
// empty titleKey is allowed: the caller then has to fill in title. An unknown actor becomes an
// empty id.
NotificationRecordEvent notificationOrderEvent(const Order &order, const char *type, NotificationPreferenceKey category, const std::optional<QString> &actor, const char *titleKey)
{
    NotificationRecordEvent event;
    event.type = QString::fromLatin1(type);
    event.category = category;
    event.actorUserId = actor.value_or(QString());
    event.titleKey = QString::fromLatin1(titleKey);
    event.route = kNotificationOrderRoute;
    event.orderId = order.id();
    event.orderNumber = NotificationRecordEvents::orderNumberOf(order);
    event.customerTitle = order.customerTitle();
    return event;
}

// Collects labels into a set, so stages are matched by label, and a label entered twice counts
// once.
QSet<QString> notificationCompletedStages(const Order &order)
{
    QSet<QString> labels;
    for (const OrderProductionStageEntry &entry : order.completedProductionStages())
        labels.insert(entry.stageLabel());
    return labels;
}

bool notificationAllStagesDone(const Order &order)
{
    const QSet<QString> done = notificationCompletedStages(order);
    // An order without planned stages is not done; otherwise the loop below would find nothing
    // missing and report it as complete.
    if (order.productionStageSnapshot().isEmpty())
        return false;
    for (const QString &stage : order.productionStageSnapshot()) {
        if (!done.contains(stage))
            return false;
    }
    return true;
}

// Leaves category unset, so neither category visibility nor the member's stored choice can hold
// this event back from its addressee.
NotificationRecordEvent notificationDiscountEvent(const DiscountRequest &request, const char *type, const QString &addressee, const std::optional<QString> &actor,
                    const char *titleKey)
{
    NotificationRecordEvent event;
    event.type = QString::fromLatin1(type);
    event.actorUserId = actor.value_or(QString());
    event.addressee = addressee;
    event.titleKey = QString::fromLatin1(titleKey);
    event.route = kNotificationOfferRoute;
    event.offerId = request.offerId();
    event.discountRequestId = request.id();
    event.offerNumber = request.offerNumber();
    event.customerTitle = request.customerTitle();
    return event;
}

} // namespace

QString NotificationRecordEvents::orderNumberOf(const Order &order)
{
    return order.workOrderNumber() ? QString::number(*order.workOrderNumber()) : order.sourceOfferNumber();
}

// One change can yield several events: approving an order and setting its assembly date together
// gives both. Their types differ, so their entry ids do too; stage events can repeat a type and
// therefore get a suffix.
std::vector<NotificationRecordEvent> NotificationRecordEvents::ofOrder(const std::optional<Order> &before, const Order &after)
{
    std::vector<NotificationRecordEvent> events;
    if (!before) {
        events.push_back(notificationOrderEvent(after, "order_created", NotificationPreferenceKey::Orders, after.createdByUserId(), "notifications_orders_title"));
        return events;
    }
    if (before->status() != OrderStatus::approved && after.status() == OrderStatus::approved)
        events.push_back(notificationOrderEvent(after, "order_approved", NotificationPreferenceKey::ProductionStages, after.approvedByUserId(), "order_status_approved"));
    // Clearing the date is no event; setting a first date or moving an existing one is.
    if (after.plannedAssemblyDate() && before->plannedAssemblyDate() != after.plannedAssemblyDate())
        events.push_back(notificationOrderEvent(after, "assembly_date_assigned", NotificationPreferenceKey::ProductionStages, after.plannedAssemblyDateAssignedByUserId(),
                                    "order_detail_assembly_date"));
    // Stages done in this change, in the order they were entered; the one that completes the
    // order says so instead.
    const QSet<QString> doneBefore = notificationCompletedStages(*before);
    // Holds pointers to the entries, which stay valid only while completedProductionStages() hands
    // out a reference to a list that the order keeps; a copy returned by value would leave them
    // dangling.
    std::vector<const OrderProductionStageEntry *> newlyDone;
    for (const OrderProductionStageEntry &entry : after.completedProductionStages()) {
        if (!doneBefore.contains(entry.stageLabel()))
            newlyDone.push_back(&entry);
    }
    // True for the change that crosses from incomplete to complete. A stage added to an order that
    // was already complete is reported as an ordinary stage change.
    const bool completes = !notificationAllStagesDone(*before) && notificationAllStagesDone(after);
    for (size_t i = 0; i < newlyDone.size(); ++i) {
        const OrderProductionStageEntry &entry = *newlyDone[i];
        // With stages A, B and C planned and A done before, a change that enters B and C gives
        // production_stage_changed for B with suffix "0" and order_completed for C with suffix
        // "1". Entering B alone gives one production_stage_changed with suffix "0".
        const bool last = completes && i + 1 == newlyDone.size();
        NotificationRecordEvent event = last ? notificationOrderEvent(after, "order_completed", NotificationPreferenceKey::OrderCompletions, entry.enteredByUserId(), "order_status_completed")
                           : notificationOrderEvent(after, "production_stage_changed", NotificationPreferenceKey::ProductionStages, entry.enteredByUserId(), "");
        event.stageName = entry.stageLabel();
        // The stage event has no titleKey, so its label serves as the literal title; the
        // completion event has a key, and a title set beside it would be ignored when the entry is
        // built.
        if (!last)
            event.title = entry.stageLabel();
        event.idSuffix = QString::number(i);
        events.push_back(std::move(event));
    }
    return events;
}

// Gives at most one event, and whether there is one does not depend on order, which merely adds
// the number and customer title. A caller can therefore pass no order first to learn whether the
// change matters at all.
std::vector<NotificationRecordEvent> NotificationRecordEvents::ofRevision(const std::optional<OrderRevision> &before, const OrderRevision &after,
                                                        const std::optional<Order> &order)
{
    std::vector<NotificationRecordEvent> events;
    NotificationRecordEvent event;
    if (!before) {
        event.type = QStringLiteral("order_revision_requested");
        event.category = NotificationPreferenceKey::OrderRevisions;
        event.actorUserId = after.requestedByUserId().value_or(QString());
        event.titleKey = QStringLiteral("order_revision_request_title");
    } else if (before->status() != OrderRevisionStatus::approved && after.status() == OrderRevisionStatus::approved) {
        event.type = QStringLiteral("order_revision_approved");
        event.category = NotificationPreferenceKey::ProductionStages;
        event.actorUserId = after.customerApprovedByUserId().value_or(QString());
        event.titleKey = QStringLiteral("order_revision_status_approved");
    } else {
        return events;
    }
    event.route = kNotificationOrderRoute;
    event.orderId = after.orderId();
    if (order) {
        event.orderNumber = orderNumberOf(*order);
        event.customerTitle = order->customerTitle();
    }
    events.push_back(std::move(event));
    return events;
}

// A request is announced to its manager when it is created pending, and its outcome to the
// requester when it leaves pending. A change from rejected to completed is silent, because the
// earlier state was no longer pending.
std::vector<NotificationRecordEvent> NotificationRecordEvents::ofDiscountRequest(const std::optional<DiscountRequest> &before, const DiscountRequest &after)
{
    std::vector<NotificationRecordEvent> events;
    if (!before) {
        if (after.status() == DiscountRequestStatus::pending)
            events.push_back(notificationDiscountEvent(after, "discount_request_created", after.assignedManagerUserId(), after.requestedByUserId(),
                                           "discount_request_pending_title"));
        return events;
    }
    if (before->status() != DiscountRequestStatus::pending)
        return events;
    if (after.status() == DiscountRequestStatus::completed)
        events.push_back(notificationDiscountEvent(after, "discount_request_completed", after.requestedByUserId(), after.completedByUserId(),
                                       "discount_request_accepted_badge"));
    if (after.status() == DiscountRequestStatus::rejected)
        events.push_back(notificationDiscountEvent(after, "discount_request_rejected", after.requestedByUserId(), after.rejectedByUserId(),
                                       "discount_request_rejected_badge"));
    return events;
}

} // namespace quorvalin
