#pragma once

#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/orders/models/financial_record.h"
#include "features/orders/models/order.h"
#include "features/orders/utils/order_detail_capabilities.h"

#include <QCoroTask>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QQuickItem;

namespace quorvalin {

class OrderDetailController;

// The document and revision screens the order detail can lead to. Each is installed by the
// feature that builds it; until then it is empty and the page does not offer its action.
struct OrderDetailOptionalServices {
    using OrderReplaced = std::function<void(const Order &)>;

    // The workshop PDF of an order: a path or other handle the opener understands, or an invalid
    // value when nothing was produced.
    std::function<QCoro::Task<QVariant>(Order)> exportWorkshopPdf = {};
    std::function<QCoro::Task<void>(QQuickItem *, QVariant)> openPdfExport = {};
    // The work-order sheet data of an order (invalid when none), and its page.
    std::function<QCoro::Task<QVariant>(Order)> loadWorkshopSheet = {};
    std::function<QCoro::Task<void>(QQuickItem *, Order, QVariant)> openWorkOrderPage = {};
    std::function<QCoro::Task<void>(QQuickItem *, Order, FinancialRecord)> openAccountingPage = {};
    std::function<QCoro::Task<void>(QQuickItem *, Order)> launchRevisionRequest = {};
    std::function<QCoro::Task<void>(QQuickItem *, OrderDetailController *, OrderReplaced, OrderRevision)> openPendingRevision = {};
    std::function<QCoro::Task<void>(QQuickItem *, OrderDetailController *, std::optional<Offer>, OrderReplaced, Order, OrderRevision)>
        openRevisionFromHistory = {};

    OrderDetailScreenAvailability availability() const;

    static const OrderDetailOptionalServices &current();
    // Null: none installed.
    static void install(std::shared_ptr<const OrderDetailOptionalServices> services);
};

} // namespace quorvalin
