#pragma once

#include <QMarginsF>
#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvalin {

// The viewer's numbers: zoom limits around the page fit, when the zoom counts as "at the fit",
// the room the content may move past the document's edges, and what a resize or a double tap
// does to the zoom. All zooms are logical pixels per document unit.
class AppPdfViewerSizeRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double wholePageRenderScale READ wholePageRenderScale CONSTANT)
    Q_PROPERTY(double headerHeight READ headerHeight CONSTANT)

public:
    // The title bar's height below the top view padding.
    static constexpr double kHeaderHeight = 56;
    // Between the title bar and the first page.
    static constexpr double kContentGap = 8;
    // Around every page.
    static constexpr double kPageMargin = 8;
    static constexpr double kMinimumScale = 0.1;
    static constexpr double kMaximumScale = 8;
    // A zoom this share of the fit away from it still counts as the fit.
    static constexpr double kFitTolerance = 0.05;
    // Pages are rendered whole up to this zoom (200 dpi); beyond it only their visible part.
    static constexpr double kWholePageRenderScale = 200.0 / 72.0;
    static constexpr int kZoomAnimationMs = 200;

    using QObject::QObject;

    double wholePageRenderScale() const { return kWholePageRenderScale; }
    double headerHeight() const { return kHeaderHeight; }

    // The room the glass title bar takes: the top view padding plus the bar, at most half of a
    // window with a height.
    Q_INVOKABLE static double chromeTopInsetFor(double topViewPadding, double windowHeight);
    // Where the content starts below the title bar.
    static double contentTopInset(double chromeTopInset) { return chromeTopInset + kContentGap; }
    // Half the fit, never below the library's floor.
    static double minimumScaleFor(double fit);
    // Within the tolerance of a positive fit.
    static bool isAtFit(double zoom, double fit);
    // Away from the reference fit (the baseline, else the current fit); never away without a
    // positive reference.
    static bool isAwayFromFit(double zoom, std::optional<double> reference);
    // How far the content may be moved past the document's edges, in document units: the page
    // margin on every side, and above it as much of the title bar as the window's shape allows
    // (all of it in a wide or square window, half in a tall one).
    static QMarginsF boundaryMargin(std::optional<double> scale, double chromeTopInset, const QSizeF &windowSize);
    // The zoom after the view was resized: a view at the old fit takes the new fit, a zoomed
    // one keeps its zoom within the new limits.
    static double resizedZoom(double zoom, double oldFit, double newFit);
    // The zoom a double tap at the fit animates to.
    static double doubleTapTarget(double fit, double minimumScale);
    // The zoom a finished double tap settles at, from the fit measured afterwards.
    static double doubleTapSettledZoom(double fit);
};

} // namespace quorvalin
