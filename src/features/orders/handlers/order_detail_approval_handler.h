#pragma once

#include "features/offers/models/offer.h"

#include <QCoroTask>

#include <optional>

class QQuickItem;

namespace quorvalin {

class OrderDetailController;

// Asks through its sheet, then calls the controller, which checks the rule again. Nothing
// happens when the page (context) is gone by the time the sheet closes.
namespace OrderDetailApprovalHandler {

// True when the order was approved.
QCoro::Task<bool> approve(QQuickItem *context, OrderDetailController *controller, std::optional<Offer> offer);
QCoro::Task<void> reject(QQuickItem *context, OrderDetailController *controller);

} // namespace OrderDetailApprovalHandler

} // namespace quorvalin
