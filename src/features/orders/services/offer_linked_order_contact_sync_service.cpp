/*
 * Copies the contact details of an offer into the orders it governs, then its customer title into
 * each order's current financial record. The overload without dependencies only supplies those of
 * the registry. Orders are handled strictly one after another, and a record is looked at only once
 * its order has been written.
 */
#include "features/orders/services/offer_linked_order_contact_sync_service.h"

#include "features/orders/models/financial_record.h"
#include "features/orders/models/order_copy_with.h"
#include "features/orders/repositories/financial_record_repository.h"
#include "features/orders/repositories/order_repository.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"

#include <QDebug>

namespace quorvalin {

namespace {

// An active offer id takes precedence over the source offer id. An order made from offer A whose
// active offer is B follows B alone, so an edit of A passes it by; an empty active id counts as
// none and leaves A in charge.
bool contactSyncGovernedBy(const Order &order, const QString &offerId)
{
    const std::optional<QString> &active = order.activeSourceOfferId();
    return (active && !active->isEmpty() ? *active : order.sourceOfferId()) == offerId;
}

// Names only the four contact fields. They must match the replacements set in syncFromOffer: one
// set there but missing here would show in the returned order without being part of the patch.
CloudMap contactSyncPatch(const Order &order)
{
    return CloudMap{{QStringLiteral("customerTitle"), CloudValue(order.customerTitle())},
                    {QStringLiteral("city"), CloudValue(order.city())},
                    {QStringLiteral("contactName"), CloudValue(order.contactName())},
                    {QStringLiteral("contactPhone"), CloudValue(order.contactPhone())}};
}

// Being a coroutine, this keeps a StateError from the store lookup inside its task, where attempt
// can catch it together with a failed write. The same lookup made in the caller's argument list
// would throw before attempt had a task.
QCoro::Task<void> writeContactSyncRecord(OfferLinkedOrderSyncDependencies dependencies, FinancialRecord record)
{
    auto writing = dependencies.requireFinancialRecordRepository().updateCustomerInfo(std::move(record));
    co_await writing;
}

} // namespace

QCoro::Task<std::vector<Order>> OfferLinkedOrderContactSyncService::syncFromOffer(Offer offer)
{
    auto syncing = syncFromOffer(std::move(offer), OfferLinkedOrderSyncDependencies::fromRegistry());
    const std::vector<Order> updated = co_await syncing;
    co_return updated;
}

QCoro::Task<std::vector<Order>> OfferLinkedOrderContactSyncService::syncFromOffer(Offer offer, OfferLinkedOrderSyncDependencies dependencies)
{
    auto loading = dependencies.loadOrdersForOffer(offer.id());
    const std::vector<Order> orders = co_await loading;
    std::vector<Order> updatedOrders;
    for (const Order &order : orders) {
        // The lookup also finds orders that were made from this offer but are now governed by
        // another, so its result has to be filtered.
        if (order.status() == OrderStatus::cancelled || !contactSyncGovernedBy(order, offer.id()))
            continue;
        OrderReplacements contact;
        contact.customerTitle = offer.customerTitle();
        contact.city = offer.city();
        contact.contactName = offer.contactName();
        contact.contactPhone = offer.contactPhone();
        const Order updated = OrderCopyWith::copyWith(order, contact);
        // There is no comparison with the old values, so an order that already holds these details
        // is written and returned too.
        auto writing = dependencies.requireOrderRepository().updateOrderFields(contactSyncPatch(updated), updated, updated.id());
        co_await writing;
        auto recording = syncFinancialRecord(offer, updated, dependencies);
        co_await recording;
        updatedOrders.push_back(updated);
    }
    co_return updatedOrders;
}

QCoro::Task<void> OfferLinkedOrderContactSyncService::syncFinancialRecord(Offer offer, Order updatedOrder,
                                                                          OfferLinkedOrderSyncDependencies dependencies)
{
    auto reading = dependencies.requireFinancialRecordRepository().getFinancialRecord(updatedOrder.id(), updatedOrder.activeRevisionNumber());
    const std::optional<FinancialRecord> record = co_await reading;
    // Nothing is written when there is no record, when another offer made it, or when the title
    // already agrees. An edit that changes only the phone number therefore reaches the order and
    // stops here.
    if (!record || record->sourceOfferId() != offer.id() || record->customerTitle() == offer.customerTitle())
        co_return;
    FinancialRecordReplacements title;
    title.customerTitle = offer.customerTitle();
    // The failure comes back as a value instead of an exception, so the loop in syncFromOffer goes
    // on to the next order.
    auto writing = attempt(writeContactSyncRecord(dependencies, record->copyWith(title)));
    const Attempt<void> written = co_await writing;
    // The order carries the new title already; the record follows with the next edit.
    if (written.failure)
        qDebug().noquote() << QStringLiteral("Offer contact financial sync failed for ") + updatedOrder.id() + QStringLiteral(": ") +
                                  failureText(written.failure);
}

} // namespace quorvalin
