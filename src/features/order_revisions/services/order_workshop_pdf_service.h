#pragma once

#include "features/order_revisions/models/order_pdf_export.h"
#include "features/orders/models/order.h"

#include <QByteArray>
#include <QCoroTask>

#include <optional>

namespace quorvalin {

// The one-page A4 work order of an approved order.
class OrderWorkshopPdfService {
public:
    // None, writing nothing, when the signed-in user may not produce it.
    static QCoro::Task<std::optional<OrderPdfExport>> exportPdf(Order order);
    // No permission check, no file.
    static QCoro::Task<QByteArray> generatePdfBytes(Order order);
};

} // namespace quorvalin
