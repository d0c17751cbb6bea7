#include "features/order_revisions/services/order_workshop_pdf_service.h"

namespace quorvalin {

QCoro::Task<std::optional<OrderPdfExport>> OrderWorkshopPdfService::exportPdf(Order)
{
    co_return std::nullopt;
}

QCoro::Task<QByteArray> OrderWorkshopPdfService::generatePdfBytes(Order)
{
    co_return QByteArray();
}

} // namespace quorvalin
