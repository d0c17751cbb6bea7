#pragma once

#include "features/offers/models/offer.h"

#include <QCoroTask>

#include <optional>

class QQuickItem;

namespace quorvalin {

class OrderDetailController;

// Asks through its sheet, then calls the controller, which checks the rule again. Nothing
// happens when the page (context) is gone by the time the sheet closes.
namespace OrderDetailHoldHandler {

QCoro::Task<void> setOnHold(QQuickItem *context, OrderDetailController *controller);
QCoro::Task<void> clearOnHold(QQuickItem *context, OrderDetailController *controller);

} // namespace OrderDetailHoldHandler

} // namespace quorvalin
