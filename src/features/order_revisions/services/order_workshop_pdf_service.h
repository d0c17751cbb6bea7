#pragma once

#include "features/order_revisions/models/order_pdf_export.h"
#include "features/order_revisions/services/order_pdf_sources.h"
#include "features/order_revisions/utils/order_workshop_pdf_document.h"
#include "features/orders/models/order.h"

#include <QByteArray>
#include <QCoroTask>

#include <optional>

namespace quorvalin {

// The one-page A4 work order of an approved order. The UI thread reads the values, yields once
// to the UI, and a worker lays the page out and serialises it.
class OrderWorkshopPdfService {
public:
    // None, writing nothing, when the signed-in user may not produce it.
    static QCoro::Task<std::optional<OrderPdfExport>> exportPdf(Order order);
    // No permission check, no file.
    static QCoro::Task<QByteArray> generatePdfBytes(Order order);

    // The same through the given sources; their empty members take the application's own.
    static QCoro::Task<std::optional<OrderPdfExport>> exportPdf(Order order, OrderPdfSources sources);
    static QCoro::Task<QByteArray> generatePdfBytes(Order order, OrderPdfSources sources);
    // Every value of the page, in this order: the language, the fonts (a missing one fails with
    // "Missing PDF asset: " and its path), the branding, the sheet data and the drawing.
    static QCoro::Task<OrderWorkshopPdfInput> prepareInput(Order order, OrderPdfSources sources);
};

} // namespace quorvalin
