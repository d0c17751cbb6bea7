/*
 * Keeps the zoom, centre and size of a PDF view and derives from them the current page, its
 * visible part, the margins and the scale limits. The centre is in document units; multiplying by
 * the zoom gives view pixels. The view is ready once it has both a layout and a non-empty size,
 * which sets off the first page fit. Setters return early on an unchanged value, so bindings do
 * not cause needless signals. Page numbers count from 1, page indexes from 0.
 */
#include "common/widgets/pdf_viewer/app_pdf_viewer_controller.h"

#include "common/widgets/pdf_viewer/app_pdf_viewer_page_fit.h"
#include "common/widgets/pdf_viewer/app_pdf_viewer_size_rules.h"
#include "core/utils/detached_task.h"
#include "core/utils/ui_yield.h"

#include <algorithm>

namespace quorvalin {

namespace {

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

void AppPdfViewerController::setChromeTopInset(double inset)
{
    // The comparison is relative, so 0 equals only 0 and even a tiny inset counts as a change from
    // it.
    if (qFuzzyCompare(inset, m_chromeTopInset))
        return;
    m_chromeTopInset = inset;
    Q_EMIT chromeTopInsetChanged();
    if (m_ready)
        applyPageFitNow();
    // Sent even if the fit left zoom and centre as they were, because the margins also depend on
    // the inset.
    Q_EMIT viewChanged();
}

void AppPdfViewerController::setViewSize(const QSizeF &size)
{
    if (size == m_viewSize)
        return;
    const QSizeF oldSize = m_viewSize;
    m_viewSize = size;
    Q_EMIT viewSizeChanged();
    // The first size and an empty size skip this branch and go to updateReady(), which may switch
    // the ready state.
    if (m_ready && !size.isEmpty()) {
        // Picked with the new size but the old zoom and centre, since m_viewSize is already
        // replaced.
        const int page = currentPageNumber();
        const double inset = contentTopInset();
        // Both fits use the same page and inset, so they differ only through the view size.
        const double oldFit = AppPdfViewerPageFit::scaleForLayout(m_layout, page, oldSize, inset);
        const double newFit = AppPdfViewerPageFit::scaleForLayout(m_layout, page, size, inset);
        const double zoom = AppPdfViewerSizeRules::resizedZoom(m_zoom, oldFit, newFit);
        QPointF centre = m_centre;
        // A view that sat at the page fit is centred on its page again. One zoomed away from the
        // fit keeps its centre.
        if (AppPdfViewerSizeRules::isAtFit(m_zoom, oldFit) && m_layout->hasPage(page))
            centre = AppPdfViewerPageFit::zoomCenterForPage(m_layout->page(page), size, inset, zoom);
        stopAnimation();
        setView(zoom, centre);
        return;
    }
    updateReady();
    Q_EMIT viewChanged();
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
    // At zoom 2, a page at y = 100 starts at pixel 200. If the view starts at pixel 500, the
    // visible part starts 300 pixels down the page, and that page-relative position is what is
    // returned.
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
    // Spare room is split evenly to centre the content. A view 1000 wide with content of 600 and
    // margins of 20 has 360 to spare, so each side margin becomes 200. Content that fills the view
    // keeps just the boundary margins.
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
    // Without a layout there is no page to fit, so the fixed minimum applies.
    if (!m_layout)
        return AppPdfViewerSizeRules::kMinimumScale;
    const double fit = AppPdfViewerPageFit::scaleForLayout(m_layout, currentPageNumber(), m_viewSize, contentTopInset());
    return AppPdfViewerSizeRules::minimumScaleFor(fit);
}

double AppPdfViewerController::maximumScale() const
{
    return AppPdfViewerSizeRules::kMaximumScale;
}

int AppPdfViewerController::currentPageNumber() const
{
    if (!m_layout || m_zoom <= 0)
        return 1;
    // Dividing by the zoom gives the visible area in document units: a view 800 wide at zoom 2
    // shows 400.
    const QSizeF visibleSize = m_viewSize / m_zoom;
    const QRectF visible(m_centre - QPointF(visibleSize.width() / 2, visibleSize.height() / 2), visibleSize);
    int best = 1;
    double bestArea = 0;
    for (int page = 1; page <= m_layout->pageCount(); ++page) {
        const QRectF shown = m_layout->page(page).intersected(visible);
        const double area = shown.isEmpty() ? 0 : shown.width() * shown.height();
        // The page with the largest visible area wins. On a tie the lower number stays, and with
        // no page in view the answer is 1.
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
    return AppPdfViewerSizeRules::contentTopInset(m_chromeTopInset);
}

bool AppPdfViewerController::isAwayFromPageFit() const
{
    if (!m_ready)
        return false;
    // A set baseline takes the place of the fit computed from the current page; boundaryMargin()
    // makes the same choice.
    return AppPdfViewerSizeRules::isAwayFromFit(m_zoom, m_baseline ? m_baseline : currentPageFit());
}

QMarginsF AppPdfViewerController::boundaryMargin() const
{
    return AppPdfViewerSizeRules::boundaryMargin(m_baseline ? m_baseline : currentPageFit(), m_chromeTopInset, m_viewSize);
}

void AppPdfViewerController::setView(double zoom, const QPointF &centre)
{
    // The exact comparison lets even the smallest step of a zoom or pan through.
    if (zoom == m_zoom && centre == m_centre)
        return;
    m_zoom = zoom;
    m_centre = centre;
    Q_EMIT viewChanged();
}

QPointF AppPdfViewerController::documentPointAt(const QPointF &viewPosition) const
{
    // Measured from the middle of the view: at zoom 2 in a view 800 wide, x = 600 lies 100
    // document units right of the centre. The zoom must not be zero.
    const QPointF offset(viewPosition.x() - m_viewSize.width() / 2, viewPosition.y() - m_viewSize.height() / 2);
    return m_centre + offset / m_zoom;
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
        // Runs after m_ready is set but before readyChanged(), so listeners learn of the ready
        // state only once the initial fit has been applied.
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
    // Runs are counted because they can overlap: when the first of two ends, one is left and the
    // busy flag stays on. The lower bound keeps an extra call from making the count negative.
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
    // The id rises even when nothing is animating, while animatingChanged() goes out only if the
    // flag was set.
    ++m_animationId;
    setAnimating(false);
}

void AppPdfViewerController::syncFreePanEnabled()
{
    // Free panning is on only while the zoom is away from the page fit, and it is off before the
    // view is ready.
    setFreePan(isAwayFromPageFit());
}

void AppPdfViewerController::bumpGeneration()
{
    ++m_generation;
    Q_EMIT zoomGenerationChanged();
}

void AppPdfViewerController::setInitialFitRunning(bool running)
{
    // A document that becomes ready again starts a second run: running until both end.
    m_initialFitRuns = std::max(0, m_initialFitRuns + (running ? 1 : -1));
    // The parameter now holds the combined state. When the first of two runs ends, the count drops
    // to 1 and no signal is sent.
    running = m_initialFitRuns > 0;
    if (running == m_initialFitRunning)
        return;
    m_initialFitRunning = running;
    Q_EMIT initialFitRunningChanged();
}

} // namespace quorvalin
