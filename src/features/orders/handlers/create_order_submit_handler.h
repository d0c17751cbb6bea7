#pragma once

#include "features/offers/models/offer.h"
#include "features/orders/models/create_order_contact_validation_result.h"
#include "features/orders/models/order.h"
#include "features/orders/models/order_priority.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <vector>

namespace quorvalin {

// The create order page as the submission sees it: whether it is still shown, and how it
// closes with the first created order.
struct CreateOrderSubmitPage {
    std::function<bool()> isMounted = {};
    std::function<void(const Order &)> closeWithOrder = {};
};

// The submission of the create order page: contact checks, then the whole creation under the
// controller's busy flag.
namespace CreateOrderSubmitHandler {

// Valid without errors when the offer lacks no contact; otherwise only the missing fields are
// checked, and any error makes it invalid with errors shown.
CreateOrderContactValidationResult validateContactInput(const QString &contactName, const QString &contactPhone,
                                                        const Offer &offer, const QString &phoneCountry);

// Does nothing while a submission runs. Stores a captured contact on the offer, creates the
// orders for the units still free in one transaction, reloads the orders list and closes the
// page with the first order. A failure is logged and passed on; the busy flag is cleared on
// every way out.
QCoro::Task<void> submit(QString contactName, QString contactPhone, QString phoneCountry, CreateOrderSubmitPage page,
                         std::vector<Order> ordersOfOffer, Offer offer, OrderPriority priority, QString specialNotes);

} // namespace CreateOrderSubmitHandler

} // namespace quorvalin
