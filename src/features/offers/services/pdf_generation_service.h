#pragma once

#include "features/auth/models/app_user.h"
#include "features/calculator/models/tank_parameters_model.h"
#include "features/calculator/widgets/tank_isometric_png_renderer.h"
#include "features/offers/models/offer.h"
#include "features/offers/models/offer_pdf_branding.h"
#include "features/offers/models/offer_pdf_payload.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QUrl>
#include <QVariantMap>

#include <QCoroTask>

#include <functional>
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

// The settings a document is made with, read once per document.
struct PdfGenerationSettings {
    // "tr", "en" or "de".
    QString language;
    double vatRate = 20;
    double usdRate = 0;
    double eurRate = 0;
};

// What the service reaches outside itself; empty members take the application's own.
struct PdfGenerationDependencies {
    std::function<PdfGenerationSettings()> settings = {};
    // The bytes of an asset by its bundle path ("assets/fonts/Inter-Regular.ttf"), or nothing.
    std::function<std::optional<QByteArray>(const QString &assetPath)> loadAsset = {};
    std::function<QCoro::Task<OfferPdfBranding>()> loadBranding = {};
    std::function<QCoro::Task<QList<AppUser>>()> loadUsers = {};
    std::function<QCoro::Task<QImage>(double heightModules, double lengthModules, double widthModules,
                                      TankIsometricPngRenderer::Options options)>
        renderIsometric = {};
    // The printed texts in the document's language; vatRate is the VAT percent of the totals.
    std::function<OfferPdfFormattedFields(const QString &language, const Offer &offer, const TankParametersModel &tank,
                                          double vatRate)>
        formatFields = {};
    // Lays the page out and encodes it. Called on a worker thread: it may read nothing but the
    // payload.
    std::function<QByteArray(const OfferPdfPayload &payload)> buildDocument = {};
    // Lets the screen draw a frame before the worker starts or the viewer opens.
    std::function<QCoro::Task<void>()> waitForUi = {};
    // Writes the file into the private temporary folder and gives its path.
    std::function<QCoro::Task<QString>(QString fileName, QByteArray bytes)> writeFile = {};
    // Opens the viewer page; with navigateToOfferDetail above a fresh detail of the offer.
    std::function<void(QQuickItem *context, const Offer &offer, const QUrl &viewerUrl, const QVariantMap &viewerProperties,
                       bool navigateToOfferDetail)>
        showViewer = {};
    // Tells the user that the PDF could not be written or shown.
    std::function<void(QQuickItem *context, const QString &text)> alert = {};
};

// Turns an offer into its PDF: every value is prepared on the UI thread, the page is laid out and
// encoded on a worker, and the file is written to the private temporary folder and shown in the
// PDF viewer. One object per process; tests put a fake in its place.
class PdfGenerationService {
public:
    using OpenOptions = PdfGenerationOpenOptions;
    using Dependencies = PdfGenerationDependencies;

    static inline const QUrl kViewerUrl =
        QUrl(QStringLiteral("qrc:/qt/qml/Quorvalin/features/offers/pages/pdf_viewer/PdfViewerScreen.qml"));

    PdfGenerationService();
    explicit PdfGenerationService(Dependencies dependencies);
    virtual ~PdfGenerationService() = default;

    // Without tank parameters the offer's module counts give them. Fails (nothing written) on a
    // missing font asset, an unreadable company profile, the users' load, the drawing or the layout.
    virtual QCoro::Task<QByteArray> generatePdfBytes(Offer offer, std::optional<TankParametersModel> tankParams = {});
    // Writes the file and opens the viewer; a failure is logged ("Error writing or opening
    // PDF: "), shown to the user, and the call completes normally.
    virtual QCoro::Task<void> openGeneratedPdf(QQuickItem *context, Offer offer, QByteArray bytes,
                                               OpenOptions options = {});
    // The create page's preview: nothing saved, shared or e-mailed.
    virtual QCoro::Task<void> generateAndOpenPdf(Offer offer, QQuickItem *context);

    // openGeneratedPdf's work, answering false when the file could not be written or the viewer
    // not opened (the user has been told). A context that went away meanwhile is no failure.
    virtual QCoro::Task<bool> saveAndOpenPdf(QQuickItem *context, Offer offer, QByteArray bytes, OpenOptions options = {});
    // Every value of the document, read on the UI thread.
    QCoro::Task<OfferPdfPayload> preparePayload(Offer offer, std::optional<TankParametersModel> tankParams = {});
    // The number language of the device, in which documents are written.
    QString documentLanguage() const;

    static PdfGenerationService &current();
    // Null puts the default back.
    static void setCurrent(std::shared_ptr<PdfGenerationService> service);

private:
    Dependencies m_dependencies;
};

} // namespace quorvalin
