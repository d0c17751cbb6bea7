/*
 * Derives zoom limits, fit checks and margins from the numbers passed in, without any state. Both
 * fit checks scale their tolerance with the fit, so the same relative distance counts at every
 * page size, and resizedZoom relies on them to tell a fitted view from a zoomed one.
 */
#include "common/widgets/pdf_viewer/app_pdf_viewer_size_rules.h"

#include <algorithm>
#include <cmath>

namespace quorvalin {

double AppPdfViewerSizeRules::chromeTopInsetFor(double topViewPadding, double windowHeight)
{
    const double inset = topViewPadding + kHeaderHeight;
    // Padding 24 in a window 100 high gives 80, cut to 50; without a height nothing is cut.
    return windowHeight > 0 ? std::min(inset, windowHeight / 2) : inset;
}

double AppPdfViewerSizeRules::minimumScaleFor(double fit)
{
    return std::max(kMinimumScale, fit / 2);
}

bool AppPdfViewerSizeRules::isAtFit(double zoom, double fit)
{
    return fit > 0 && std::abs(zoom - fit) <= fit * kFitTolerance;
}

bool AppPdfViewerSizeRules::isAwayFromFit(double zoom, std::optional<double> reference)
{
    if (!reference || *reference <= 0)
        return false;
    return std::abs(zoom - *reference) > *reference * kFitTolerance;
}

QMarginsF AppPdfViewerSizeRules::boundaryMargin(std::optional<double> scale, double chromeTopInset, const QSizeF &windowSize)
{
    double s = scale.value_or(1);
    if (s <= 0)
        s = 1;
    const bool wideOrSquare = windowSize.width() >= windowSize.height();
    const double topView = chromeTopInset * (wideOrSquare ? 1.0 : 0.5);
    // Dividing by the zoom keeps the margin constant on screen: 8 pixels are 4 units at zoom 2.
    return QMarginsF(kPageMargin / s, (topView + kPageMargin) / s, kPageMargin / s, kPageMargin / s);
}

double AppPdfViewerSizeRules::resizedZoom(double zoom, double oldFit, double newFit)
{
    // With an old fit of 1, zoom 1.04 takes newFit unclamped, while 1.2 goes on to the limits.
    if (isAtFit(zoom, oldFit))
        return newFit;
    // A tiny page's half fit can pass the maximum; the maximum wins.
    return std::clamp(zoom, std::min(minimumScaleFor(newFit), kMaximumScale), kMaximumScale);
}

double AppPdfViewerSizeRules::doubleTapTarget(double fit, double minimumScale)
{
    // The maximum is applied last, so it wins even over a larger minimumScale.
    return std::min(kMaximumScale, std::max(minimumScale, 2 * fit));
}

double AppPdfViewerSizeRules::doubleTapSettledZoom(double fit)
{
    return std::min(kMaximumScale, 2 * fit);
}

} // namespace quorvalin
