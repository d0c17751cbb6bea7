/*
 * Turns an offer into PDF bytes and then into a file shown in the viewer. preparePayload gathers
 * the values through the replaceable functions in m_dependencies, generatePdfBytes passes the
 * finished payload to a worker thread and rethrows what failed there, and saveAndOpenPdf writes
 * the bytes, opens the viewer and turns a failure into an alert and false. generateAndOpenPdf
 * chains these for a preview. The context item may be destroyed while a step is awaited, so it is
 * held in a QPointer and checked again after the wait.
 */
#include "features/offers/services/pdf_generation_service.h"

#include "common/services/local_pdf_file_service.h"
#include "core/app/app_repository_registry.h"
#include "core/services/navigator_page_push.h"
#include "core/stores/app_settings.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/label_translation.h"
#include "core/utils/ui_yield.h"
#include "features/auth/repositories/user_repository.h"
#include "features/calculator/utils/tank_calculator.h"
#include "features/calculator/utils/thickness_rules_resolver.h"
#include "features/offers/services/offer_pdf/offer_pdf_document.h"
#include "features/offers/services/offer_pdf/offer_pdf_field_formatter.h"
#include "features/offers/services/offer_pdf_preparation.h"
#include "features/offers/services/offer_post_creation_navigation.h"
#include "features/offers/utils/build_offer_share_pdf_file_name.h"
#include "features/offers/utils/offer_tank_dimensions.h"
#include "features/offers/utils/resolve_offer_prepared_by_name.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"
#include "platform/errors/state_error.h"
#include "platform/files/asset_directory.h"

#include <QDebug>
#include <QFuture>
#include <QPointer>
#include <QQuickItem>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <exception>
#include <utility>

namespace quorvalin {

namespace {

std::shared_ptr<PdfGenerationService> &installedPdfGenerationService()
{
    static std::shared_ptr<PdfGenerationService> service;
    return service;
}

QCoro::Task<QList<AppUser>> loadCompanyUsers()
{
    UserRepository *repository = AppRepositoryRegistry::userRepository();
    // Without a repository the list is empty and the document is still made; a getUsers that
    // throws, by contrast, ends the whole preparation.
    if (!repository)
        co_return QList<AppUser>{};
    auto loading = repository->getUsers();
    const std::vector<AppUser> users = co_await loading;
    co_return QList<AppUser>(users.begin(), users.end());
}

QCoro::Task<QString> writeGeneratedPdf(QString fileName, QByteArray bytes)
{
    auto writing = LocalPdfFileService::instance().writeGeneratedFile(fileName, bytes);
    const QString path = co_await writing;
    co_return path;
}

// Throws when no navigator is found. writeAndShow lets that through to saveAndOpenPdf, which
// alerts the user and answers false.
void showViewerPage(QQuickItem *context, const Offer &offer, const QUrl &url, const QVariantMap &properties,
                    bool navigateToOfferDetail)
{
    if (navigateToOfferDetail) {
        OfferPostCreationNavigation::openPdfWithOfferDetailUnderneath(context, offer, url, properties);
        return;
    }
    QQuickItem *navigator = OfferPostCreationNavigation::navigatorFor(context);
    if (!navigator)
        throw StateError(QStringLiteral("No navigator is shown to open the PDF of ") + offer.id());
    NavigatorPagePush::push(navigator, url, properties);
}

void alertUser(QQuickItem *context, const QString &text)
{
    if (context)
        AppSnackBar::instance().show(context, text, AppSnackBarType::Alert);
}

// What the worker hands back: the bytes or the failure, which crosses the thread as it is.
struct PdfWorkerResult {
    QByteArray bytes;
    std::exception_ptr failure;
};

QFuture<PdfWorkerResult> buildOnWorker(std::function<QByteArray(const OfferPdfPayload &)> build, OfferPdfPayload payload)
{
    return QtConcurrent::run([build = std::move(build), payload = std::move(payload)]() {
        PdfWorkerResult result;
        // No exception may leave the lambda: it is stored with its own type, and generatePdfBytes
        // rethrows it on the awaiting side before it looks at the bytes, which are empty then.
        try {
            result.bytes = build(payload);
        } catch (...) {
            result.failure = std::current_exception();
        }
        return result;
    });
}

} // namespace

PdfGenerationService::PdfGenerationService() : PdfGenerationService(Dependencies{}) {}

// Fills each empty member with the application's own function, so the other methods can call them
// without a check; calling an empty std::function would throw std::bad_function_call. A test can
// set one member, such as writeFile, and keep the defaults for the rest.
PdfGenerationService::PdfGenerationService(Dependencies dependencies) : m_dependencies(std::move(dependencies))
{
    Dependencies &d = m_dependencies;
    if (!d.settings) {
        // Reads AppSettings at each call, not once at construction, so a rate changed between two
        // documents reaches the second one.
        d.settings = [] {
            const AppSettings &settings = AppSettings::instance();
            return PdfGenerationSettings{OfferPdfPreparation::documentLanguage(settings.deviceLocaleName()), settings.kdvRate(),
                                         settings.usdRate(), settings.eurRate()};
        };
    }
    if (!d.loadAsset)
        d.loadAsset = AssetDirectory::readBundled;
    if (!d.loadBranding)
        d.loadBranding = [] { return OfferPdfBranding::loadForActiveTenant(); };
    if (!d.loadUsers)
        d.loadUsers = loadCompanyUsers;
    if (!d.renderIsometric)
        d.renderIsometric = TankIsometricPngRenderer::renderImageInBackground;
    if (!d.formatFields)
        d.formatFields = OfferPdfFieldFormatter::format;
    if (!d.buildDocument)
        d.buildDocument = OfferPdfDocument::build;
    if (!d.waitForUi)
        d.waitForUi = [] { return yieldToUi(); };
    if (!d.writeFile)
        d.writeFile = writeGeneratedPdf;
    if (!d.showViewer)
        d.showViewer = showViewerPage;
    if (!d.alert)
        d.alert = alertUser;
}

QString PdfGenerationService::documentLanguage() const
{
    return m_dependencies.settings().language;
}

// Offer and parameters are taken by value because the coroutine suspends several times and a
// reference could outlive the caller's object. A step that throws ends the preparation, so no
// half-filled payload reaches the worker.
QCoro::Task<OfferPdfPayload> PdfGenerationService::preparePayload(Offer offer, std::optional<TankParametersModel> tankParams)
{
    // One reading serves the whole payload: language, VAT rate and exchange rates stay consistent
    // even if the settings change during the awaits below.
    const PdfGenerationSettings settings = m_dependencies.settings();
    OfferPdfPayload payload;
    payload.language = settings.language;
    payload.vatRate = settings.vatRate;

    // The regular path fills regularFont and anything else fills boldFont, so a third asset added
    // to this list would overwrite the bold font.
    for (const QString &asset : {OfferPdfPreparation::kRegularFontAsset, OfferPdfPreparation::kBoldFontAsset}) {
        const std::optional<QByteArray> bytes = m_dependencies.loadAsset(asset);
        if (!bytes)
            throw StateError(QStringLiteral("Required asset not found: ") + asset);
        (asset == OfferPdfPreparation::kRegularFontAsset ? payload.regularFont : payload.boldFont) = *bytes;
    }

    auto loadingBranding = m_dependencies.loadBranding();
    payload.branding = co_await loadingBranding;

    const TankParametersModel tank = tankParams ? *tankParams : OfferTankDimensions::toTankParameters(offer);
    // Heights, project status and material come from the tank, but the snapshot and the volume
    // come from the offer, even when the caller passed tank parameters of its own.
    const ResolvedThicknessSnapshot thickness = ThicknessRulesResolver::resolveForDocument(
        tank.hFull(), tank.hHalf(), tank.isOfficial(), tank.isStainless(), offer.thicknessSnapshot(), offer.volume());
    payload.roofThickness = thickness.roofMm();
    payload.floorThickness = thickness.baseMm();
    payload.layerThicknesses = QList<double>(thickness.layerMm().begin(), thickness.layerMm().end());

    const OfferPdfPreparation::IsometricExtents extents = OfferPdfPreparation::isometricExtents(tank);
    // The order is height, length, width. All three are declared as double, so the compiler would
    // not notice a swap.
    auto rendering = m_dependencies.renderIsometric(extents.heightModules, extents.lengthModules, extents.widthModules,
                                                    OfferPdfPreparation::isometricOptions());
    payload.isometric = co_await rendering;

    payload.fields = m_dependencies.formatFields(settings.language, offer, tank, settings.vatRate);

    auto loadingUsers = m_dependencies.loadUsers();
    const QList<AppUser> users = co_await loadingUsers;
    payload.preparedByName = resolveOfferPreparedByName(offer, users);

    payload.exchangeRateNote = OfferPdfPreparation::exchangeRateNote(offer, settings.usdRate, settings.eurRate, settings.language);
    payload.needsLadder = TankCalculator::requiresClimbingLadder(tank);
    // Moved last, since the fields, the prepared-by name and the exchange rate note above still
    // read the offer.
    payload.offer = std::move(offer);
    co_return payload;
}

QCoro::Task<QByteArray> PdfGenerationService::generatePdfBytes(Offer offer, std::optional<TankParametersModel> tankParams)
{
    auto preparing = preparePayload(std::move(offer), std::move(tankParams));
    OfferPdfPayload payload = co_await preparing;
    auto waiting = m_dependencies.waitForUi();
    co_await waiting;
    // The function is copied and the payload moved into the task, so the worker owns what it
    // reads; payload must not be used in this coroutine after this line.
    auto building = buildOnWorker(m_dependencies.buildDocument, std::move(payload));
    const PdfWorkerResult built = co_await building;
    if (built.failure)
        std::rethrow_exception(built.failure);
    co_return built.bytes;
}

namespace {

// Steps of saving and opening that may fail; a context gone meanwhile ends them quietly.
QCoro::Task<void> writeAndShow(PdfGenerationDependencies dependencies, QString language, QPointer<QQuickItem> context,
                               Offer offer, QByteArray bytes, PdfGenerationOpenOptions options)
{
    const QString fileName = buildOfferSharePdfFileName(offer, language);
    auto writing = dependencies.writeFile(fileName, bytes);
    const QString path = co_await writing;
    // The file is already written here. A context that was null from the start ends here too, so
    // saveAndOpenPdf then answers true with a file on disk and no viewer.
    if (!context)
        co_return;
    const QVariantMap properties{{QStringLiteral("filePath"), path},
                                 {QStringLiteral("offerId"), offer.id()},
                                 {QStringLiteral("fileName"), fileName},
                                 {QStringLiteral("showShare"), options.showShare},
                                 {QStringLiteral("documentLanguage"), language}};
    dependencies.showViewer(context.data(), offer, PdfGenerationService::kViewerUrl, properties, options.navigateToOfferDetailOnExit);
}

} // namespace

QCoro::Task<bool> PdfGenerationService::saveAndOpenPdf(QQuickItem *context, Offer offer, QByteArray bytes, OpenOptions options)
{
    QPointer<QQuickItem> asking = context;
    // After the await only locals are used, so the alert comes from the same set of functions that
    // did the writing, even if another service has been installed by then.
    const Dependencies dependencies = m_dependencies;
    auto opening = attempt(writeAndShow(dependencies, documentLanguage(), asking, std::move(offer), std::move(bytes), options));
    const Attempt<void> opened = co_await opening;
    if (!opened.failure)
        co_return true;
    qDebug().noquote() << QStringLiteral("Error writing or opening PDF: ") + failureText(opened.failure);
    // With the context gone there is nowhere to show the text, so the failure is only logged, but
    // the answer is still false.
    if (asking)
        dependencies.alert(asking.data(), LabelTranslation::translate(QStringLiteral("pdf_viewer_load_error")));
    co_return false;
}

QCoro::Task<void> PdfGenerationService::openGeneratedPdf(QQuickItem *context, Offer offer, QByteArray bytes, OpenOptions options)
{
    auto opening = saveAndOpenPdf(context, std::move(offer), std::move(bytes), options);
    co_await opening;
}

QCoro::Task<void> PdfGenerationService::generateAndOpenPdf(Offer offer, QQuickItem *context)
{
    QPointer<QQuickItem> asking = context;
    // The offer is copied because opening needs it again. A failure while generating goes to the
    // caller with no alert from here, unlike one while writing or opening, which saveAndOpenPdf
    // handles.
    auto generating = generatePdfBytes(offer);
    const QByteArray bytes = co_await generating;
    if (!asking)
        co_return;
    // The two values are navigateToOfferDetailOnExit and showShare, so the viewer is pushed
    // without an offer detail underneath and is told not to show sharing.
    auto opening = openGeneratedPdf(asking.data(), std::move(offer), bytes, OpenOptions{false, false});
    co_await opening;
}

PdfGenerationService &PdfGenerationService::current()
{
    // The fallback is built on the first call that finds nothing installed, so installing a
    // service beforehand avoids building it.
    if (const std::shared_ptr<PdfGenerationService> &installed = installedPdfGenerationService())
        return *installed;
    static PdfGenerationService fallback;
    return fallback;
}

void PdfGenerationService::setCurrent(std::shared_ptr<PdfGenerationService> service)
{
    installedPdfGenerationService() = std::move(service);
}

} // namespace quorvalin
