/*
 * Connects database triggers for orders, order revisions and discount requests to the inbox
 * delivery. Each handler takes the record id from the trigger path, decodes the later and then the
 * earlier state, derives the events and passes them on with the order that decides who may see
 * them. A state that does not decode ends the handler quietly, while failures of database reads
 * and writes leave it as exceptions. The handlers share no state: what they need travels in the
 * trigger event and in their own copy of the root user's address.
 */
#include "features/notifications/server/notification_server_side.h"

#include "core/firebase/firestore_path_resolver.h"
#include "features/notifications/server/notification_access_rules.h"
#include "features/notifications/server/notification_inbox_delivery.h"
#include "features/notifications/server/notification_record_events.h"
#include "features/offers/repositories/firestore_discount_request_mapping.h"
#include "features/order_revisions/repositories/order_revision_cloud_form.h"
#include "features/orders/repositories/firestore_order_repository_mapping.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/server/cloud_server_module.h"

#include <QDebug>

#include <exception>
#include <utility>

namespace quorvalin {

namespace {

using NotificationServerEvents = std::vector<NotificationRecordEvents::Event>;

// The name has to match a placeholder in the path that the trigger was registered with, such as
// "orderId" for {orderId}.
QString notificationParameter(const CloudTriggerEvent &event, const char *name)
{
    return event.parameters.value(QString::fromLatin1(name));
}

// A record that does not decode has no events: one debug line, and the event is done.
template<typename Record, typename Decode>
std::optional<Record> decodedNotificationRecord(const std::optional<CloudMap> &data, const QString &id, Decode decode)
{
    // Absent data is passed on without a debug line, since a created record has no earlier state.
    // The caller must look at the raw data to tell this case from a failed decode, as both give
    // nullopt.
    if (!data)
        return std::nullopt;
    try {
        return decode(id, *data);
    } catch (const std::exception &) {
        qDebug() << "Notifications: a record at" << id << "does not decode; no inbox entries";
        return std::nullopt;
    }
}

Order decodeNotifiedOrder(const QString &id, const CloudMap &data)
{
    return FirestoreOrderRepositoryMapping::mapOrderData(id, data);
}

OrderRevision decodeNotifiedRevision(const QString &id, const CloudMap &data)
{
    return OrderRevisionCloudForm::decode(id, data);
}

// The mapping expects a whole document snapshot, so one is put together from the id and the data;
// exists is set because data was present.
DiscountRequest decodeNotifiedDiscountRequest(const QString &id, const CloudMap &data)
{
    CloudDocumentSnapshot document;
    document.id = id;
    document.exists = true;
    document.data = data;
    return FirestoreDiscountRequestMapping::fromDocument(document);
}

// Shared last step of the three handlers. The company id comes from the trigger path and the
// sequence from the event, which ties the entry ids to this commit. An empty list of events is
// fine: the delivery returns before its first read.
QCoro::Task<void> deliverNotifications(CloudTriggerEvent event, QString recordId, NotificationServerEvents events, std::optional<Order> order, QString rootUserEmail)
{
    auto delivering = NotificationInboxDelivery::deliver(event.database, notificationParameter(event, "companyId"), std::move(recordId), event.sequence,
                                                         std::move(events), std::move(order), std::move(rootUserEmail));
    co_await delivering;
}

QCoro::Task<void> notifyOfOrder(CloudTriggerEvent event, QString rootUserEmail)
{
    const QString id = notificationParameter(event, "orderId");
    const std::optional<Order> after = decodedNotificationRecord<Order>(event.after, id, decodeNotifiedOrder);
    // No later state means there is nothing to announce, so the earlier one is not even decoded.
    if (!after)
        co_return;
    // An earlier state that exists but fails to decode must not pass for a missing one: an edit of
    // an old order would otherwise go out as order_created.
    const std::optional<Order> before = decodedNotificationRecord<Order>(event.before, id, decodeNotifiedOrder);
    if (event.before && !before)
        co_return; // an unreadable earlier state tells no change
    NotificationServerEvents events = NotificationRecordEvents::ofOrder(before, *after);
    auto delivering = deliverNotifications(event, id, std::move(events), after, std::move(rootUserEmail));
    co_await delivering;
}

QCoro::Task<void> notifyOfRevision(CloudTriggerEvent event, QString rootUserEmail)
{
    const QString id = notificationParameter(event, "revisionId");
    const std::optional<OrderRevision> after = decodedNotificationRecord<OrderRevision>(event.after, id, decodeNotifiedRevision);
    if (!after)
        co_return;
    const std::optional<OrderRevision> before = decodedNotificationRecord<OrderRevision>(event.before, id, decodeNotifiedRevision);
    if (event.before && !before)
        co_return;
    // Asks for the events without the order first, so a revision edit that announces nothing costs
    // no order read.
    if (NotificationRecordEvents::ofRevision(before, *after, std::nullopt).empty())
        co_return;
    // Who may view the revision follows its order.
    const FirestorePathResolver paths(event.database, notificationParameter(event, "companyId"), notificationParameter(event, "productId"));
    // Reads the order as it is now, which may be later than the commit that fired the trigger.
    auto reading = event.database->get(paths.ordersCollection() + QLatin1Char('/') + after->orderId());
    const CloudDocumentSnapshot orderDocument = co_await reading;
    // A missing or unreadable order becomes nullopt. The event is still built, but with no order
    // to check against the delivery finds no recipient, so no entry is written.
    const std::optional<Order> order =
        orderDocument.exists ? decodedNotificationRecord<Order>(orderDocument.data, orderDocument.id, decodeNotifiedOrder) : std::optional<Order>();
    // Derived again from the same two states, this time with the order, so that the entry carries
    // its number and customer title.
    NotificationServerEvents events = NotificationRecordEvents::ofRevision(before, *after, order);
    auto delivering = deliverNotifications(event, id, std::move(events), order, std::move(rootUserEmail));
    co_await delivering;
}

QCoro::Task<void> notifyOfDiscountRequest(CloudTriggerEvent event, QString rootUserEmail)
{
    const QString id = notificationParameter(event, "requestId");
    const std::optional<DiscountRequest> after = decodedNotificationRecord<DiscountRequest>(event.after, id, decodeNotifiedDiscountRequest);
    if (!after)
        co_return;
    const std::optional<DiscountRequest> before = decodedNotificationRecord<DiscountRequest>(event.before, id, decodeNotifiedDiscountRequest);
    // Without this stop, an unreadable earlier state would announce a pending request to its
    // manager a second time as newly created.
    if (event.before && !before)
        co_return;
    NotificationServerEvents events = NotificationRecordEvents::ofDiscountRequest(before, *after);
    // No order is needed: discount request events name their addressee, and the delivery does not
    // consult the order for those.
    auto delivering = deliverNotifications(event, id, std::move(events), std::nullopt, std::move(rootUserEmail));
    co_await delivering;
}

} // namespace

// The placeholder names in the paths are the ones the handlers read back, so renaming {revisionId}
// here without changing notifyOfRevision would lose the record id. The revision handler also needs
// {productId} to find the order's collection.
void NotificationServerSide::registerIn(CloudServerModule &module, const QString &rootUserEmail)
{
    // Not coroutines themselves: each handler's frame keeps its own copies.
    module.addTrigger(QStringLiteral("notificationsOfOrders"), QStringLiteral("companies/{companyId}/{productId}/root/orders/{orderId}"),
                      [rootUserEmail](CloudTriggerEvent event) { return notifyOfOrder(std::move(event), rootUserEmail); });
    module.addTrigger(QStringLiteral("notificationsOfOrderRevisions"),
                      QStringLiteral("companies/{companyId}/{productId}/root/order_revisions/{revisionId}"),
                      [rootUserEmail](CloudTriggerEvent event) { return notifyOfRevision(std::move(event), rootUserEmail); });
    module.addTrigger(QStringLiteral("notificationsOfDiscountRequests"),
                      QStringLiteral("companies/{companyId}/{productId}/root/discount_requests/{requestId}"),
                      [rootUserEmail](CloudTriggerEvent event) { return notifyOfDiscountRequest(std::move(event), rootUserEmail); });
    NotificationAccessRules::registerIn(module);
}

} // namespace quorvalin
