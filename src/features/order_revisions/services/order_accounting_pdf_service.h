#pragma once

#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_pdf_export.h"
#include "features/order_revisions/services/order_pdf_sources.h"
#include "features/order_revisions/utils/order_accounting_pdf_document.h"
#include "features/orders/models/financial_record.h"
#include "features/orders/models/order.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>

namespace quorvalin {

// The one-page A4 accounting record of an approved order, in the chosen display currency. The UI
// thread reads the values, yields once to the UI, and a worker lays the page out and serialises
// it.
class OrderAccountingPdfService {
public:
    // None, writing nothing, when the signed-in user may not produce it.
    static QCoro::Task<std::optional<OrderPdfExport>> exportPdf(QString displayCurrency, std::optional<Offer> offer, Order order,
                                                                FinancialRecord record);
    // No permission check, no file.
    static QCoro::Task<QByteArray> generatePdfBytes(QString displayCurrency, std::optional<Offer> offer, Order order, FinancialRecord record);

    // The same through the given sources; their empty members take the application's own.
    static QCoro::Task<std::optional<OrderPdfExport>> exportPdf(QString displayCurrency, std::optional<Offer> offer, Order order,
                                                                FinancialRecord record, OrderPdfSources sources);
    static QCoro::Task<QByteArray> generatePdfBytes(QString displayCurrency, std::optional<Offer> offer, Order order, FinancialRecord record,
                                                    OrderPdfSources sources);
    // Every value of the page, in this order: the language, the fonts (a missing one fails with
    // "Missing PDF asset: " and its path), the branding, the exchange-rate text, the drawing and
    // the accounting rows.
    static QCoro::Task<OrderAccountingPdfInput> prepareInput(QString displayCurrency, std::optional<Offer> offer, Order order,
                                                             FinancialRecord record, OrderPdfSources sources);
};

} // namespace quorvalin
