// AppPdfViewerController: the gestures (double taps, pinches, pans), the page fit and the
// animated zoom sequences.
#include "common/widgets/pdf_viewer/app_pdf_viewer_controller.h"

#include "common/widgets/pdf_viewer/app_pdf_viewer_page_fit.h"
#include "common/widgets/pdf_viewer/app_pdf_viewer_size_rules.h"
#include "core/utils/detached_task.h"
#include "platform/clock/clock.h"
#include "platform/errors/attempt.h"

#include <QEasingCurve>

#include <algorithm>
#include <exception>

namespace quorvalin {

bool AppPdfViewerController::doubleTap(const QPointF &position)
{
    if (!m_ready)
        return false;
    DetachedTask::start(handleDoubleTap(position));
    return true;
}

// Toggles between two views: away from the page fit it animates back to the fit, otherwise it
// zooms to doubleTapTarget about the tapped point. After each wait, stop is checked before any
// member is read, and the generation tells whether a newer tap or another path has taken over.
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
        // The failure is held back so the run can be ended first; thrown straight through, it
        // would leave the viewer busy.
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
    const double target = AppPdfViewerSizeRules::doubleTapTarget(*fit, minimumScale());
    ZoomMove move;
    move.zoom = target;
    move.focusDocument = documentPointAt(position);
    move.focusView = position;
    auto animating = animate(move, std::chrono::milliseconds(AppPdfViewerSizeRules::kZoomAnimationMs));
    co_await animating;
    if (stop.stop_requested())
        co_return;
    if (m_ready && m_generation == generation) {
        auto frame = m_frameEnd(stop);
        co_await frame;
        if (stop.stop_requested())
            co_return;
        if (m_ready && m_generation == generation) {
            // The fit is measured again after the frame, since the view size or inset may have
            // changed meanwhile; the earlier one serves when there is none now. The centre is
            // kept.
            const double settledFit = currentPageFit().value_or(*fit);
            setView(AppPdfViewerSizeRules::doubleTapSettledZoom(settledFit), m_centre);
            syncFreePanEnabled();
        }
    }
    endDoubleTapRun();
}

void AppPdfViewerController::panTo(double contentX, double contentY)
{
    if (m_zoom <= 0)
        return;
    // The reverse of contentX() and contentY(). With a view 400 wide at zoom 2, contentX 100 gives
    // (100 + 200) / 2 = 150, and 150 * 2 - 200 is 100 again.
    const QPointF centre((contentX + m_viewSize.width() / 2) / m_zoom, (contentY + m_viewSize.height() / 2) / m_zoom);
    if (centre == m_centre)
        return;
    m_centre = centre;
    Q_EMIT viewChanged();
}

void AppPdfViewerController::zoomBy(double factor, const QPointF &focus)
{
    // Written as a negation so that a NaN factor is turned away as well.
    if (!m_ready || !(factor > 0))
        return;
    stopAnimation();
    const QPointF focusDocument = documentPointAt(focus);
    // std::clamp needs a lower bound no greater than the upper, hence the min for a minimum scale
    // above the maximum.
    const double zoom = std::clamp(m_zoom * factor, std::min(minimumScale(), maximumScale()), maximumScale());
    // Keeps the document point under the focus. In a view 400 wide centred on x 200 at zoom 1,
    // focus x 300 lies on document x 300; at zoom 2 the centre becomes 300 - 100 / 2 = 250, and
    // (300 - 250) * 2 + 200 is 300 again.
    const QPointF offset(focus.x() - m_viewSize.width() / 2, focus.y() - m_viewSize.height() / 2);
    setView(zoom, focusDocument - offset / zoom);
}

void AppPdfViewerController::interactionEnded()
{
    if (m_doubleTapBusy || !m_ready)
        return;
    if (const std::optional<double> fit = currentPageFit(); fit && AppPdfViewerSizeRules::isAtFit(m_zoom, *fit)) {
        m_baseline = fit;
        Q_EMIT viewChanged();
    }
    syncFreePanEnabled();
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
    // A running animation would otherwise overwrite the fit at its next step.
    stopAnimation();
    setView(*fit, pageFitZoomCenter(*fit));
    // The boundary margin follows the baseline even when the view did not move.
    Q_EMIT viewChanged();
}

// The caller must have a layout set. Fits page 1 whatever the centre is, and leaves the baseline
// alone.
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

// Answers false when there is no fit or the animation did not reach its end.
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
    auto fitting = applyPageFitAnimated(std::chrono::milliseconds(AppPdfViewerSizeRules::kZoomAnimationMs));
    co_await fitting;
    if (stop.stop_requested() || !m_ready || m_generation != generation)
        co_return;
    auto frame = m_frameEnd(stop);
    co_await frame;
    if (stop.stop_requested() || !m_ready || m_generation != generation)
        co_return;
    // Measures the fit anew and sets it without animation, correcting for whatever changed while
    // the zoom ran.
    applyPageFitNow();
    syncFreePanEnabled();
}

// Progress follows the clock rather than a count of steps, so a late step jumps ahead instead of
// lengthening the zoom. From zoom 1 to 3 over 200 ms, 50 ms gives progress 0.25, eased to 4 *
// 0.25^3 = 0.0625, so zoom 1.125.
QCoro::Task<bool> AppPdfViewerController::animate(ZoomMove target, std::chrono::milliseconds duration)
{
    const std::stop_token stop = m_stop.get_token();
    const quint64 id = ++m_animationId;
    const double startZoom = m_zoom;
    const QPointF startCentre = m_centre;
    const qint64 startedAt = Clock::instance().nowMicrosecondsSinceEpoch();
    // At least one microsecond, so a zero duration ends at the first step instead of dividing by
    // zero.
    const double durationUs = std::max<double>(1, double(duration.count()) * 1000);
    const QEasingCurve easing(QEasingCurve::InOutCubic);
    setAnimating(true);
    while (true) {
        auto sleeping = Clock::instance().sleep(kAnimationStep, stop);
        const bool slept = co_await sleeping;
        if (!slept || stop.stop_requested())
            co_return false;
        // The id has moved on, so this loop ends without touching the view or the animating flag,
        // which a newer animation may be using.
        if (m_animationId != id)
            co_return false;
        const double progress = std::min(1.0, double(Clock::instance().nowMicrosecondsSinceEpoch() - startedAt) / durationUs);
        const double eased = easing.valueForProgress(progress);
        const double zoom = startZoom + (target.zoom - startZoom) * eased;
        QPointF centre;
        if (target.focusDocument) {
            const QPointF offset(target.focusView.x() - m_viewSize.width() / 2, target.focusView.y() - m_viewSize.height() / 2);
            // Derived from the current zoom, not interpolated: offset / zoom is not linear in the
            // zoom, so a straight path would let the point drift.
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
