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

using Events = std::vector<NotificationRecordEvents::Event>;

QString parameter(const CloudTriggerEvent &event, const char *name)
{
    return event.parameters.value(QString::fromLatin1(name));
}

// A record that does not decode has no events: one debug line, and the event is done.
template<typename Record, typename Decode>
std::optional<Record> decoded(const std::optional<CloudMap> &data, const QString &id, Decode decode)
{
    if (!data)
        return std::nullopt;
    try {
        return decode(id, *data);
    } catch (const std::exception &) {
        qDebug() << "Notifications: a record at" << id << "does not decode; no inbox entries";
        return std::nullopt;
    }
}

Order decodeOrder(const QString &id, const CloudMap &data)
{
    return FirestoreOrderRepositoryMapping::mapOrderData(id, data);
}

OrderRevision decodeRevision(const QString &id, const CloudMap &data)
{
    return OrderRevisionCloudForm::decode(id, data);
}

DiscountRequest decodeDiscountRequest(const QString &id, const CloudMap &data)
{
    CloudDocumentSnapshot document;
    document.id = id;
    document.exists = true;
    document.data = data;
    return FirestoreDiscountRequestMapping::fromDocument(document);
}

QCoro::Task<void> deliver(CloudTriggerEvent event, QString recordId, Events events, std::optional<Order> order, QString rootUserEmail)
{
    auto delivering = NotificationInboxDelivery::deliver(event.database, parameter(event, "companyId"), std::move(recordId), event.sequence,
                                                         std::move(events), std::move(order), std::move(rootUserEmail));
    co_await delivering;
}

QCoro::Task<void> onOrder(CloudTriggerEvent event, QString rootUserEmail)
{
    const QString id = parameter(event, "orderId");
    const std::optional<Order> after = decoded<Order>(event.after, id, decodeOrder);
    if (!after)
        co_return;
    const std::optional<Order> before = decoded<Order>(event.before, id, decodeOrder);
    if (event.before && !before)
        co_return; // an unreadable earlier state tells no change
    Events events = NotificationRecordEvents::ofOrder(before, *after);
    auto delivering = deliver(event, id, std::move(events), after, std::move(rootUserEmail));
    co_await delivering;
}

QCoro::Task<void> onRevision(CloudTriggerEvent event, QString rootUserEmail)
{
    const QString id = parameter(event, "revisionId");
    const std::optional<OrderRevision> after = decoded<OrderRevision>(event.after, id, decodeRevision);
    if (!after)
        co_return;
    const std::optional<OrderRevision> before = decoded<OrderRevision>(event.before, id, decodeRevision);
    if (event.before && !before)
        co_return;
    if (NotificationRecordEvents::ofRevision(before, *after, std::nullopt).empty())
        co_return;
    // Who may view the revision follows its order.
    const FirestorePathResolver paths(event.database, parameter(event, "companyId"), parameter(event, "productId"));
    auto reading = event.database->get(paths.ordersCollection() + QLatin1Char('/') + after->orderId());
    const CloudDocumentSnapshot orderDocument = co_await reading;
    const std::optional<Order> order =
        orderDocument.exists ? decoded<Order>(orderDocument.data, orderDocument.id, decodeOrder) : std::optional<Order>();
    Events events = NotificationRecordEvents::ofRevision(before, *after, order);
    auto delivering = deliver(event, id, std::move(events), order, std::move(rootUserEmail));
    co_await delivering;
}

QCoro::Task<void> onDiscountRequest(CloudTriggerEvent event, QString rootUserEmail)
{
    const QString id = parameter(event, "requestId");
    const std::optional<DiscountRequest> after = decoded<DiscountRequest>(event.after, id, decodeDiscountRequest);
    if (!after)
        co_return;
    const std::optional<DiscountRequest> before = decoded<DiscountRequest>(event.before, id, decodeDiscountRequest);
    if (event.before && !before)
        co_return;
    Events events = NotificationRecordEvents::ofDiscountRequest(before, *after);
    auto delivering = deliver(event, id, std::move(events), std::nullopt, std::move(rootUserEmail));
    co_await delivering;
}

} // namespace

void NotificationServerSide::registerIn(CloudServerModule &module, const QString &rootUserEmail)
{
    // Not coroutines themselves: each handler's frame keeps its own copies.
    module.addTrigger(QStringLiteral("notificationsOfOrders"), QStringLiteral("companies/{companyId}/{productId}/root/orders/{orderId}"),
                      [rootUserEmail](CloudTriggerEvent event) { return onOrder(std::move(event), rootUserEmail); });
    module.addTrigger(QStringLiteral("notificationsOfOrderRevisions"),
                      QStringLiteral("companies/{companyId}/{productId}/root/order_revisions/{revisionId}"),
                      [rootUserEmail](CloudTriggerEvent event) { return onRevision(std::move(event), rootUserEmail); });
    module.addTrigger(QStringLiteral("notificationsOfDiscountRequests"),
                      QStringLiteral("companies/{companyId}/{productId}/root/discount_requests/{requestId}"),
                      [rootUserEmail](CloudTriggerEvent event) { return onDiscountRequest(std::move(event), rootUserEmail); });
    NotificationAccessRules::registerIn(module);
}

} // namespace quorvalin
