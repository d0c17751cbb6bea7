#pragma once

#include "features/notifications/models/notification_preference_key.h"
#include "features/offers/models/discount_request.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/orders/models/order.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvalin {

// What one change of an order, an order revision or a discount request means for the notification
// inboxes: the events of the change, each with its category (none: every addressed user hears of
// it), the member who made the change (who is not told) and the entry's texts. Pure.
//
// | change                                   | type                                  | category
// | order created / approved                 | order_created / order_approved        | orders / productionStages
// | assembly date set or moved               | assembly_date_assigned                | productionStages
// | a stage done / the last stage done       | production_stage_changed / order_completed | productionStages / orderCompletions
// | revision requested / approved            | order_revision_requested / order_revision_approved | orderRevisions / productionStages
// | discount request created                 | discount_request_created (to the assigned manager) | none
// | discount request completed / rejected    | discount_request_completed / _rejected (to the requester) | none
namespace NotificationRecordEvents {

struct Event {
    QString type;
    std::optional<NotificationPreferenceKey> category;
    // Left out of the recipients; empty when the record names nobody.
    QString actorUserId;
    // The one user a discount request event is for; none: the members who may view the order.
    std::optional<QString> addressee;
    // A key of the text table for the title, or empty with the title itself (a stage's name).
    QString titleKey;
    QString title;
    // Beside the record id and the commit's sequence in the entry id: two events of one commit.
    QString idSuffix;
    QString route;
    QString orderId;
    QString offerId;
    QString discountRequestId;
    QString stageName;
    QString orderNumber;
    QString offerNumber;
    QString customerTitle;
};

// before: none for a created record.
std::vector<Event> ofOrder(const std::optional<Order> &before, const Order &after);
// The revision's order gives the display fields.
std::vector<Event> ofRevision(const std::optional<OrderRevision> &before, const OrderRevision &after, const std::optional<Order> &order);
std::vector<Event> ofDiscountRequest(const std::optional<DiscountRequest> &before, const DiscountRequest &after);

// The order's number as its lists show it: the work-order number once approved, else the
// number of the offer it came from.
QString orderNumberOf(const Order &order);

} // namespace NotificationRecordEvents

} // namespace quorvalin
