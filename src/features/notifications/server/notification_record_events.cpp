#include "features/notifications/server/notification_record_events.h"

#include <QSet>

#include <utility>

namespace quorvalin {

namespace {

namespace Events = NotificationRecordEvents;
using Event = Events::Event;
using Key = NotificationPreferenceKey;

const QString kOrderRoute = QStringLiteral("order_detail");
const QString kOfferRoute = QStringLiteral("offer_detail");

Event orderEvent(const Order &order, const char *type, Key category, const std::optional<QString> &actor, const char *titleKey)
{
    Event event;
    event.type = QString::fromLatin1(type);
    event.category = category;
    event.actorUserId = actor.value_or(QString());
    event.titleKey = QString::fromLatin1(titleKey);
    event.route = kOrderRoute;
    event.orderId = order.id();
    event.orderNumber = Events::orderNumberOf(order);
    event.customerTitle = order.customerTitle();
    return event;
}

QSet<QString> completedLabels(const Order &order)
{
    QSet<QString> labels;
    for (const OrderProductionStageEntry &entry : order.completedProductionStages())
        labels.insert(entry.stageLabel());
    return labels;
}

bool allStagesDone(const Order &order)
{
    const QSet<QString> done = completedLabels(order);
    if (order.productionStageSnapshot().isEmpty())
        return false;
    for (const QString &stage : order.productionStageSnapshot()) {
        if (!done.contains(stage))
            return false;
    }
    return true;
}

Event discountEvent(const DiscountRequest &request, const char *type, const QString &addressee, const std::optional<QString> &actor,
                    const char *titleKey)
{
    Event event;
    event.type = QString::fromLatin1(type);
    event.actorUserId = actor.value_or(QString());
    event.addressee = addressee;
    event.titleKey = QString::fromLatin1(titleKey);
    event.route = kOfferRoute;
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

std::vector<Event> NotificationRecordEvents::ofOrder(const std::optional<Order> &before, const Order &after)
{
    std::vector<Event> events;
    if (!before) {
        events.push_back(orderEvent(after, "order_created", Key::Orders, after.createdByUserId(), "notifications_orders_title"));
        return events;
    }
    if (before->status() != OrderStatus::approved && after.status() == OrderStatus::approved)
        events.push_back(orderEvent(after, "order_approved", Key::ProductionStages, after.approvedByUserId(), "order_status_approved"));
    if (after.plannedAssemblyDate() && before->plannedAssemblyDate() != after.plannedAssemblyDate())
        events.push_back(orderEvent(after, "assembly_date_assigned", Key::ProductionStages, after.plannedAssemblyDateAssignedByUserId(),
                                    "order_detail_assembly_date"));
    // Stages done in this change, in the order they were entered; the one that completes the
    // order says so instead.
    const QSet<QString> doneBefore = completedLabels(*before);
    std::vector<const OrderProductionStageEntry *> newlyDone;
    for (const OrderProductionStageEntry &entry : after.completedProductionStages()) {
        if (!doneBefore.contains(entry.stageLabel()))
            newlyDone.push_back(&entry);
    }
    const bool completes = !allStagesDone(*before) && allStagesDone(after);
    for (size_t i = 0; i < newlyDone.size(); ++i) {
        const OrderProductionStageEntry &entry = *newlyDone[i];
        const bool last = completes && i + 1 == newlyDone.size();
        Event event = last ? orderEvent(after, "order_completed", Key::OrderCompletions, entry.enteredByUserId(), "order_status_completed")
                           : orderEvent(after, "production_stage_changed", Key::ProductionStages, entry.enteredByUserId(), "");
        event.stageName = entry.stageLabel();
        if (!last)
            event.title = entry.stageLabel();
        event.idSuffix = QString::number(i);
        events.push_back(std::move(event));
    }
    return events;
}

std::vector<Event> NotificationRecordEvents::ofRevision(const std::optional<OrderRevision> &before, const OrderRevision &after,
                                                        const std::optional<Order> &order)
{
    std::vector<Event> events;
    Event event;
    if (!before) {
        event.type = QStringLiteral("order_revision_requested");
        event.category = Key::OrderRevisions;
        event.actorUserId = after.requestedByUserId().value_or(QString());
        event.titleKey = QStringLiteral("order_revision_request_title");
    } else if (before->status() != OrderRevisionStatus::approved && after.status() == OrderRevisionStatus::approved) {
        event.type = QStringLiteral("order_revision_approved");
        event.category = Key::ProductionStages;
        event.actorUserId = after.customerApprovedByUserId().value_or(QString());
        event.titleKey = QStringLiteral("order_revision_status_approved");
    } else {
        return events;
    }
    event.route = kOrderRoute;
    event.orderId = after.orderId();
    if (order) {
        event.orderNumber = orderNumberOf(*order);
        event.customerTitle = order->customerTitle();
    }
    events.push_back(std::move(event));
    return events;
}

std::vector<Event> NotificationRecordEvents::ofDiscountRequest(const std::optional<DiscountRequest> &before, const DiscountRequest &after)
{
    std::vector<Event> events;
    if (!before) {
        if (after.status() == DiscountRequestStatus::pending)
            events.push_back(discountEvent(after, "discount_request_created", after.assignedManagerUserId(), after.requestedByUserId(),
                                           "discount_request_pending_title"));
        return events;
    }
    if (before->status() != DiscountRequestStatus::pending)
        return events;
    if (after.status() == DiscountRequestStatus::completed)
        events.push_back(discountEvent(after, "discount_request_completed", after.requestedByUserId(), after.completedByUserId(),
                                       "discount_request_accepted_badge"));
    if (after.status() == DiscountRequestStatus::rejected)
        events.push_back(discountEvent(after, "discount_request_rejected", after.requestedByUserId(), after.rejectedByUserId(),
                                       "discount_request_rejected_badge"));
    return events;
}

} // namespace quorvalin
