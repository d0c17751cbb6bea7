#pragma once

#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_pdf_export.h"
#include "features/orders/models/financial_record.h"
#include "features/orders/models/order.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>

namespace quorvalin {

// The one-page A4 accounting record of an approved order, in the chosen display currency.
class OrderAccountingPdfService {
public:
    // None, writing nothing, when the signed-in user may not produce it.
    static QCoro::Task<std::optional<OrderPdfExport>> exportPdf(QString displayCurrency, std::optional<Offer> offer, Order order,
                                                                FinancialRecord record);
    // No permission check, no file.
    static QCoro::Task<QByteArray> generatePdfBytes(QString displayCurrency, std::optional<Offer> offer, Order order, FinancialRecord record);
};

} // namespace quorvalin
