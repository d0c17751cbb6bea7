#include "features/offers/services/pdf_generation_service.h"

#include "platform/errors/state_error.h"

namespace quorvalin {

// STUB: replaced by the offer PDF delivery work.
QCoro::Task<QByteArray> PdfGenerationService::generatePdfBytes(Offer, std::optional<TankParametersModel>)
{
    throw StateError("PdfGenerationService is not built yet");
    co_return QByteArray();
}

QCoro::Task<void> PdfGenerationService::openGeneratedPdf(QQuickItem *, Offer, QByteArray, OpenOptions)
{
    throw StateError("PdfGenerationService is not built yet");
    co_return;
}

QCoro::Task<void> PdfGenerationService::generateAndOpenPdf(Offer, QQuickItem *)
{
    throw StateError("PdfGenerationService is not built yet");
    co_return;
}

PdfGenerationService &PdfGenerationService::current()
{
    static PdfGenerationService fallback;
    return fallback;
}

void PdfGenerationService::setCurrent(std::shared_ptr<PdfGenerationService>) {}

} // namespace quorvalin
