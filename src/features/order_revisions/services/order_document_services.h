#pragma once

#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_pdf_export.h"
#include "features/order_revisions/models/order_workshop_sheet_data.h"
#include "features/orders/models/financial_record.h"
#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class QQuickItem;

namespace quorvalin {

// What the work order and accounting screens reach outside themselves. Each controller copies
// the current set when it is made; tests install their own, and an empty member takes the
// application's.
struct OrderDocumentServices {
    std::function<QCoro::Task<OrderWorkshopSheetData>(Order)> loadWorkshopSheet = {};
    std::function<QCoro::Task<std::optional<OrderPdfExport>>(Order)> exportWorkshopPdf = {};
    std::function<QCoro::Task<std::optional<FinancialRecord>>(QString orderId, int revisionNumber)> getFinancialRecord = {};
    std::function<QCoro::Task<std::optional<Offer>>(QString offerId)> getOffer = {};
    std::function<QCoro::Task<std::optional<OrderPdfExport>>(QString displayCurrency, std::optional<Offer>, Order, FinancialRecord)>
        exportAccountingPdf = {};
    // Completes when the viewer has been closed.
    std::function<QCoro::Task<void>(QQuickItem *context, OrderPdfExport)> openPdfExport = {};

    // The installed set with every empty member filled by the application's own.
    static OrderDocumentServices current();
    // None puts the application's own back.
    static void installForTests(std::optional<OrderDocumentServices> services);
};

} // namespace quorvalin
