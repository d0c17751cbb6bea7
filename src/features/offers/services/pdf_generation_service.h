#pragma once

#include "features/calculator/models/tank_parameters_model.h"
#include "features/offers/models/offer.h"

#include <QByteArray>

#include <QCoroTask>

#include <memory>
#include <optional>

class QQuickItem;

namespace quorvalin {

// How a generated PDF is shown.
struct PdfGenerationOpenOptions {
    // The viewer opens above a fresh detail of the offer on the offers tab.
    bool navigateToOfferDetailOnExit = false;
    bool showShare = true;
};

// Turns an offer into its PDF: every value is prepared on the UI thread, the page is laid out and
// encoded on a worker, and the file is written to the private temporary folder and shown in the
// PDF viewer. One object per process; tests put a fake in its place.
class PdfGenerationService {
public:
    using OpenOptions = PdfGenerationOpenOptions;

    virtual ~PdfGenerationService() = default;

    // Without tank parameters the offer's module counts give them. Fails (nothing written) on a
    // missing font asset, an unreadable company profile, the users' load, the drawing or the layout.
    virtual QCoro::Task<QByteArray> generatePdfBytes(Offer offer, std::optional<TankParametersModel> tankParams = {});
    // Writes the file and opens the viewer; a failure is only logged ("Error writing or opening
    // PDF: ") and the call completes normally.
    virtual QCoro::Task<void> openGeneratedPdf(QQuickItem *context, Offer offer, QByteArray bytes,
                                               OpenOptions options = {});
    // The create page's preview: nothing saved, shared or e-mailed.
    virtual QCoro::Task<void> generateAndOpenPdf(Offer offer, QQuickItem *context);

    static PdfGenerationService &current();
    // Null puts the default back.
    static void setCurrent(std::shared_ptr<PdfGenerationService> service);
};

} // namespace quorvalin
