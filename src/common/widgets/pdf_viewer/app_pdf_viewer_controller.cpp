#include "common/widgets/pdf_viewer/app_pdf_viewer_controller.h"

#include "common/widgets/pdf_viewer/app_pdf_viewer_document.h"
#include "common/widgets/pdf_viewer/app_pdf_viewer_engine.h"
#include "common/widgets/pdf_viewer/app_pdf_viewer_page_fit.h"
#include "common/widgets/pdf_viewer/app_pdf_viewer_size_rules.h"
#include "core/utils/detached_task.h"
#include "core/utils/ui_yield.h"
#include "platform/clock/clock.h"
#include "platform/errors/attempt.h"

#include <QDebug>
#include <QEasingCurve>
#include <QPdfDocument>
#include <QTimer>

#include <QCoroTimer>

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <variant>

namespace quorvalin {

namespace {

using PdfViewerRules = AppPdfViewerSizeRules;

// The viewer's real waits end at once when the controller goes, so none outlives it asleep.
QCoro::Task<void> pdfViewerEventLoopTurn(std::stop_token stop)
{
    auto turning = nextEventLoopTurn(std::move(stop));
    co_await turning;
}

QCoro::Task<void> pdfViewerFrameEnd(std::stop_token stop)
{
    auto yielding = yieldToUi(std::move(stop));
    co_await yielding;
}

QString pdfViewerFailureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

} // namespace

AppPdfViewerController::AppPdfViewerController(QObject *parent)
    : QObject(parent), m_turn(pdfViewerEventLoopTurn), m_frameEnd(pdfViewerFrameEnd)
{
}

AppPdfViewerController::~AppPdfViewerController()
{
    m_stop.request_stop();
}

void AppPdfViewerController::setWaitsForTests(Wait turn, Wait frameEnd)
{
    m_turn = std::move(turn);
    m_frameEnd = std::move(frameEnd);
}

void AppPdfViewerController::prepareEngine()
{
    DetachedTask::start(prepareEngineNow());
}

QCoro::Task<void> AppPdfViewerController::prepareEngineNow()
{
    const std::stop_token stop = m_stop.get_token();
    auto preparing = attempt(AppPdfViewerEngine::prepare());
    const Attempt<void> prepared = co_await preparing;
    if (stop.stop_requested())
        co_return;
    if (prepared.failure) {
        const QString text = pdfViewerFailureText(prepared.failure);
        // C++ failures carry no stack trace: the line ends with an empty one.
        qDebug().noquote() << QStringLiteral("PDF viewer engine failed: %1\n").arg(text);
        m_engineReady = false;
        m_engineError = text.isEmpty() ? QStringLiteral("unknown failure") : text;
    } else {
        m_engineReady = true;
        m_engineError.clear();
    }
    Q_EMIT engineChanged();
    loadDocument();
}

void AppPdfViewerController::loadDocument()
{
    if (!m_engineReady)
        return;
    if (m_pdfPath.isEmpty()) {
        reportLoadFailure(QStringLiteral("no file path"));
        return;
    }
    std::variant<AppPdfViewerDocument, QString> opening = AppPdfViewerDocument::open(m_pdfPath);
    if (const QString *failure = std::get_if<QString>(&opening)) {
        reportLoadFailure(*failure);
        return;
    }
    AppPdfViewerDocument &opened = std::get<AppPdfViewerDocument>(opening);
    m_document = std::move(opened.document);
    Q_EMIT documentChanged();
    setLayout(AppPdfViewerLayout::stacked(opened.pageSizes, PdfViewerRules::kPageMargin));
}

void AppPdfViewerController::setLayout(std::optional<AppPdfViewerLayout> layout)
{
    if (layout && layout->pageCount() == 0)
        layout.reset();
    if (layout == m_layout)
        return;
    m_layout = std::move(layout);
    Q_EMIT layoutChanged();
    updateReady();
    Q_EMIT viewChanged();
}

void AppPdfViewerController::reportLoadFailure(const QString &error)
{
    qDebug().noquote() << QStringLiteral("PDF viewer load failed: %1").arg(error);
    setLayout(std::nullopt);
    if (!m_loadFailed) {
        m_loadFailed = true;
        Q_EMIT loadFailedChanged();
    }
}

void AppPdfViewerController::setPdfPath(const QString &path)
{
    if (path == m_pdfPath)
        return;
    m_pdfPath = path;
    bumpGeneration();
    stopAnimation();
    m_baseline.reset();
    if (m_loadFailed) {
        m_loadFailed = false;
        Q_EMIT loadFailedChanged();
    }
    // The new document brings its own layout; the old one must not be fitted meanwhile.
    setLayout(std::nullopt);
    if (m_document) {
        m_document.reset();
        Q_EMIT documentChanged();
    }
    syncFreePanEnabled();
    Q_EMIT pdfPathChanged();
    loadDocument();
    Q_EMIT viewChanged();
}

void AppPdfViewerController::setChromeTopInset(double inset)
{
    if (qFuzzyCompare(inset, m_chromeTopInset))
        return;
    m_chromeTopInset = inset;
    Q_EMIT chromeTopInsetChanged();
    if (m_ready)
        applyPageFitNow();
    Q_EMIT viewChanged();
}

void AppPdfViewerController::setViewSize(const QSizeF &size)
{
    if (size == m_viewSize)
        return;
    const QSizeF oldSize = m_viewSize;
    m_viewSize = size;
    Q_EMIT viewSizeChanged();
    if (m_ready && !size.isEmpty()) {
        const int page = currentPageNumber();
        const double inset = contentTopInset();
        const double oldFit = AppPdfViewerPageFit::scaleForLayout(m_layout, page, oldSize, inset);
        const double newFit = AppPdfViewerPageFit::scaleForLayout(m_layout, page, size, inset);
        const double zoom = PdfViewerRules::resizedZoom(m_zoom, oldFit, newFit);
        QPointF centre = m_centre;
        if (PdfViewerRules::isAtFit(m_zoom, oldFit) && m_layout->hasPage(page))
            centre = AppPdfViewerPageFit::zoomCenterForPage(m_layout->page(page), size, inset, zoom);
        stopAnimation();
        setView(zoom, centre);
        return;
    }
    updateReady();
    Q_EMIT viewChanged();
}

bool AppPdfViewerController::doubleTap(const QPointF &position)
{
    if (!m_ready)
        return false;
    DetachedTask::start(handleDoubleTap(position));
    return true;
}

QCoro::Task<void> AppPdfViewerController::handleDoubleTap(QPointF position)
{
    const std::stop_token stop = m_stop.get_token();
    bumpGeneration();
    const int generation = m_generation;
    // Busy while any sequence runs: an older one that ends must not clear a newer one's flag.
    ++m_doubleTapRuns;
    setDoubleTapBusy(true);
    stopAnimation();
    if (isAwayFromPageFit()) {
        auto zooming = attempt(zoomToPageFit(generation));
        const Attempt<void> zoomed = co_await zooming;
        if (stop.stop_requested())
            co_return;
        endDoubleTapRun();
        if (zoomed.failure)
            std::rethrow_exception(zoomed.failure);
        co_return;
    }
    const std::optional<double> fit = currentPageFit();
    if (!fit) {
        endDoubleTapRun();
        co_return;
    }
    m_baseline = fit;
    const double target = PdfViewerRules::doubleTapTarget(*fit, minimumScale());
    ZoomMove move;
    move.zoom = target;
    move.focusDocument = documentPointAt(position);
    move.focusView = position;
    auto animating = animate(move, std::chrono::milliseconds(PdfViewerRules::kZoomAnimationMs));
    co_await animating;
    if (stop.stop_requested())
        co_return;
    if (m_ready && m_generation == generation) {
        auto frame = m_frameEnd(stop);
        co_await frame;
        if (stop.stop_requested())
            co_return;
        if (m_ready && m_generation == generation) {
            const double settledFit = currentPageFit().value_or(*fit);
            setView(PdfViewerRules::doubleTapSettledZoom(settledFit), m_centre);
            syncFreePanEnabled();
        }
    }
    endDoubleTapRun();
}

void AppPdfViewerController::panTo(double contentX, double contentY)
{
    if (m_zoom <= 0)
        return;
    const QPointF centre((contentX + m_viewSize.width() / 2) / m_zoom, (contentY + m_viewSize.height() / 2) / m_zoom);
    if (centre == m_centre)
        return;
    m_centre = centre;
    Q_EMIT viewChanged();
}

void AppPdfViewerController::zoomBy(double factor, const QPointF &focus)
{
    if (!m_ready || !(factor > 0))
        return;
    stopAnimation();
    const QPointF focusDocument = documentPointAt(focus);
    const double zoom = std::clamp(m_zoom * factor, std::min(minimumScale(), maximumScale()), maximumScale());
    const QPointF offset(focus.x() - m_viewSize.width() / 2, focus.y() - m_viewSize.height() / 2);
    setView(zoom, focusDocument - offset / zoom);
}

void AppPdfViewerController::interactionEnded()
{
    if (m_doubleTapBusy || !m_ready)
        return;
    if (const std::optional<double> fit = currentPageFit(); fit && PdfViewerRules::isAtFit(m_zoom, *fit)) {
        m_baseline = fit;
        Q_EMIT viewChanged();
    }
    syncFreePanEnabled();
}

QRectF AppPdfViewerController::pageRect(int pageIndex) const
{
    if (!m_layout || !m_layout->hasPage(pageIndex + 1))
        return {};
    return m_layout->page(pageIndex + 1);
}

QRectF AppPdfViewerController::visiblePagePart(int pageIndex) const
{
    if (!m_layout || !m_layout->hasPage(pageIndex + 1) || m_zoom <= 0)
        return {};
    const QRectF page = m_layout->page(pageIndex + 1);
    const QRectF pagePixels(page.topLeft() * m_zoom, page.size() * m_zoom);
    const QRectF viewPixels(contentX(), contentY(), m_viewSize.width(), m_viewSize.height());
    const QRectF visible = pagePixels.intersected(viewPixels);
    if (visible.isEmpty())
        return {};
    return visible.translated(-pagePixels.topLeft());
}

QMarginsF AppPdfViewerController::viewMargins() const
{
    const QMarginsF boundary = boundaryMargin() * m_zoom;
    const QSizeF content = documentSize() * m_zoom;
    QMarginsF margins = boundary;
    const double spareWidth = m_viewSize.width() - (content.width() + boundary.left() + boundary.right());
    if (spareWidth > 0) {
        margins.setLeft(margins.left() + spareWidth / 2);
        margins.setRight(margins.right() + spareWidth / 2);
    }
    const double spareHeight = m_viewSize.height() - (content.height() + boundary.top() + boundary.bottom());
    if (spareHeight > 0) {
        margins.setTop(margins.top() + spareHeight / 2);
        margins.setBottom(margins.bottom() + spareHeight / 2);
    }
    return margins;
}

double AppPdfViewerController::minimumScale() const
{
    if (!m_layout)
        return PdfViewerRules::kMinimumScale;
    const double fit = AppPdfViewerPageFit::scaleForLayout(m_layout, currentPageNumber(), m_viewSize, contentTopInset());
    return PdfViewerRules::minimumScaleFor(fit);
}

double AppPdfViewerController::maximumScale() const
{
    return PdfViewerRules::kMaximumScale;
}

int AppPdfViewerController::currentPageNumber() const
{
    if (!m_layout || m_zoom <= 0)
        return 1;
    const QSizeF visibleSize = m_viewSize / m_zoom;
    const QRectF visible(m_centre - QPointF(visibleSize.width() / 2, visibleSize.height() / 2), visibleSize);
    int best = 1;
    double bestArea = 0;
    for (int page = 1; page <= m_layout->pageCount(); ++page) {
        const QRectF shown = m_layout->page(page).intersected(visible);
        const double area = shown.isEmpty() ? 0 : shown.width() * shown.height();
        if (area > bestArea) {
            bestArea = area;
            best = page;
        }
    }
    return best;
}

std::optional<double> AppPdfViewerController::currentPageFit() const
{
    return AppPdfViewerPageFit::scaleForController(*this, contentTopInset());
}

double AppPdfViewerController::contentTopInset() const
{
    return PdfViewerRules::contentTopInset(m_chromeTopInset);
}

bool AppPdfViewerController::isAwayFromPageFit() const
{
    if (!m_ready)
        return false;
    return PdfViewerRules::isAwayFromFit(m_zoom, m_baseline ? m_baseline : currentPageFit());
}

QMarginsF AppPdfViewerController::boundaryMargin() const
{
    return PdfViewerRules::boundaryMargin(m_baseline ? m_baseline : currentPageFit(), m_chromeTopInset, m_viewSize);
}

void AppPdfViewerController::setView(double zoom, const QPointF &centre)
{
    if (zoom == m_zoom && centre == m_centre)
        return;
    m_zoom = zoom;
    m_centre = centre;
    Q_EMIT viewChanged();
}

void AppPdfViewerController::updateReady()
{
    setReady(m_layout.has_value() && !m_viewSize.isEmpty());
}

void AppPdfViewerController::setReady(bool ready)
{
    if (ready == m_ready)
        return;
    m_ready = ready;
    if (ready) {
        applyInitialLayoutFit();
        DetachedTask::start(ensureInitialPageFit());
    } else {
        stopAnimation();
    }
    Q_EMIT readyChanged();
}

void AppPdfViewerController::setFreePan(bool freePan)
{
    if (freePan == m_freePan)
        return;
    m_freePan = freePan;
    Q_EMIT freePanChanged();
}

void AppPdfViewerController::setDoubleTapBusy(bool busy)
{
    if (busy == m_doubleTapBusy)
        return;
    m_doubleTapBusy = busy;
    Q_EMIT doubleTapBusyChanged();
}

void AppPdfViewerController::endDoubleTapRun()
{
    m_doubleTapRuns = std::max(0, m_doubleTapRuns - 1);
    setDoubleTapBusy(m_doubleTapRuns > 0);
}

void AppPdfViewerController::setAnimating(bool animating)
{
    if (animating == m_animating)
        return;
    m_animating = animating;
    Q_EMIT animatingChanged();
}

void AppPdfViewerController::stopAnimation()
{
    ++m_animationId;
    setAnimating(false);
}

void AppPdfViewerController::syncFreePanEnabled()
{
    setFreePan(isAwayFromPageFit());
}

void AppPdfViewerController::bumpGeneration()
{
    ++m_generation;
    Q_EMIT zoomGenerationChanged();
}

QPointF AppPdfViewerController::pageFitZoomCenter(double scale) const
{
    if (!m_ready)
        return {};
    const int page = currentPageNumber();
    if (!m_layout->hasPage(page))
        return m_centre;
    return AppPdfViewerPageFit::zoomCenterForPage(m_layout->page(page), m_viewSize, contentTopInset(), scale);
}

void AppPdfViewerController::applyPageFitNow()
{
    const std::optional<double> fit = currentPageFit();
    if (!fit)
        return;
    m_baseline = fit;
    stopAnimation();
    setView(*fit, pageFitZoomCenter(*fit));
    // The boundary margin follows the baseline even when the view did not move.
    Q_EMIT viewChanged();
}

QPointF AppPdfViewerController::documentPointAt(const QPointF &viewPosition) const
{
    const QPointF offset(viewPosition.x() - m_viewSize.width() / 2, viewPosition.y() - m_viewSize.height() / 2);
    return m_centre + offset / m_zoom;
}

void AppPdfViewerController::applyInitialLayoutFit()
{
    const double fit = AppPdfViewerPageFit::scaleForLayout(m_layout, 1, m_viewSize, contentTopInset());
    setView(fit, AppPdfViewerPageFit::zoomCenterForPage(m_layout->page(1), m_viewSize, contentTopInset(), fit));
}

QCoro::Task<void> AppPdfViewerController::ensureInitialPageFit()
{
    const std::stop_token stop = m_stop.get_token();
    setInitialFitRunning(true);
    auto turning = m_turn(stop);
    co_await turning;
    if (stop.stop_requested())
        co_return;
    if (!m_ready) {
        setInitialFitRunning(false);
        co_return;
    }
    applyPageFitNow();
    auto frame = m_frameEnd(stop);
    co_await frame;
    if (stop.stop_requested())
        co_return;
    if (m_ready) {
        applyPageFitNow();
        syncFreePanEnabled();
    }
    setInitialFitRunning(false);
}

void AppPdfViewerController::setInitialFitRunning(bool running)
{
    // A document that becomes ready again starts a second run: running until both end.
    m_initialFitRuns = std::max(0, m_initialFitRuns + (running ? 1 : -1));
    running = m_initialFitRuns > 0;
    if (running == m_initialFitRunning)
        return;
    m_initialFitRunning = running;
    Q_EMIT initialFitRunningChanged();
}

QCoro::Task<bool> AppPdfViewerController::applyPageFitAnimated(std::chrono::milliseconds duration)
{
    const std::optional<double> fit = currentPageFit();
    if (!fit)
        co_return false;
    m_baseline = fit;
    stopAnimation();
    ZoomMove move;
    move.zoom = *fit;
    move.centre = pageFitZoomCenter(*fit);
    auto animating = animate(move, duration);
    const bool finished = co_await animating;
    co_return finished;
}

QCoro::Task<void> AppPdfViewerController::zoomToPageFit(int generation)
{
    const std::stop_token stop = m_stop.get_token();
    auto fitting = applyPageFitAnimated(std::chrono::milliseconds(PdfViewerRules::kZoomAnimationMs));
    co_await fitting;
    if (stop.stop_requested() || !m_ready || m_generation != generation)
        co_return;
    auto frame = m_frameEnd(stop);
    co_await frame;
    if (stop.stop_requested() || !m_ready || m_generation != generation)
        co_return;
    applyPageFitNow();
    syncFreePanEnabled();
}

QCoro::Task<bool> AppPdfViewerController::animate(ZoomMove target, std::chrono::milliseconds duration)
{
    const std::stop_token stop = m_stop.get_token();
    const quint64 id = ++m_animationId;
    const double startZoom = m_zoom;
    const QPointF startCentre = m_centre;
    const qint64 startedAt = Clock::instance().nowMicrosecondsSinceEpoch();
    const double durationUs = std::max<double>(1, double(duration.count()) * 1000);
    const QEasingCurve easing(QEasingCurve::InOutCubic);
    setAnimating(true);
    while (true) {
        auto sleeping = Clock::instance().sleep(kAnimationStep, stop);
        const bool slept = co_await sleeping;
        if (!slept || stop.stop_requested())
            co_return false;
        if (m_animationId != id)
            co_return false;
        const double progress = std::min(1.0, double(Clock::instance().nowMicrosecondsSinceEpoch() - startedAt) / durationUs);
        const double eased = easing.valueForProgress(progress);
        const double zoom = startZoom + (target.zoom - startZoom) * eased;
        QPointF centre;
        if (target.focusDocument) {
            const QPointF offset(target.focusView.x() - m_viewSize.width() / 2, target.focusView.y() - m_viewSize.height() / 2);
            centre = *target.focusDocument - offset / zoom;
        } else {
            centre = startCentre + (target.centre - startCentre) * eased;
        }
        setView(zoom, centre);
        if (progress >= 1) {
            setAnimating(false);
            co_return true;
        }
    }
}

} // namespace quorvalin
