#include "features/order_revisions/services/order_accounting_pdf_service.h"

namespace quorvalin {

QCoro::Task<std::optional<OrderPdfExport>> OrderAccountingPdfService::exportPdf(QString, std::optional<Offer>, Order, FinancialRecord)
{
    co_return std::nullopt;
}

QCoro::Task<QByteArray> OrderAccountingPdfService::generatePdfBytes(QString, std::optional<Offer>, Order, FinancialRecord)
{
    co_return QByteArray();
}

} // namespace quorvalin
