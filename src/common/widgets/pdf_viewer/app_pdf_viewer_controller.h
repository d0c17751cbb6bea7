#pragma once

#include "common/widgets/pdf_viewer/app_pdf_viewer_layout.h"

#include <QMarginsF>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

class QPdfDocument;

namespace quorvalin {

// The PDF viewer's state: the page layout, the zoom and the document point at the centre of the
// view, the page fit it was last fitted to, free or vertical-only panning, and the double-tap
// sequence. AppDeferredPdfViewer.qml only draws what it says and reports the document, the view
// size and the user's gestures. Zooms are logical pixels per document unit (PDF point); the
// content's pixel position is the document position times the zoom.
class AppPdfViewerController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pdfPath READ pdfPath WRITE setPdfPath NOTIFY pdfPathChanged)
    Q_PROPERTY(double chromeTopInset READ chromeTopInset WRITE setChromeTopInset NOTIFY chromeTopInsetChanged)
    Q_PROPERTY(QSizeF viewSize READ viewSize WRITE setViewSize NOTIFY viewSizeChanged)
    Q_PROPERTY(bool engineReady READ engineReady NOTIFY engineChanged)
    Q_PROPERTY(QString engineError READ engineError NOTIFY engineChanged)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadFailedChanged)
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY layoutChanged)
    Q_PROPERTY(QSizeF documentSize READ documentSize NOTIFY layoutChanged)
    Q_PROPERTY(double zoom READ zoom NOTIFY viewChanged)
    Q_PROPERTY(QPointF centre READ centre NOTIFY viewChanged)
    Q_PROPERTY(double contentX READ contentX NOTIFY viewChanged)
    Q_PROPERTY(double contentY READ contentY NOTIFY viewChanged)
    Q_PROPERTY(double marginLeft READ marginLeft NOTIFY viewChanged)
    Q_PROPERTY(double marginTop READ marginTop NOTIFY viewChanged)
    Q_PROPERTY(double marginRight READ marginRight NOTIFY viewChanged)
    Q_PROPERTY(double marginBottom READ marginBottom NOTIFY viewChanged)
    Q_PROPERTY(double minimumScale READ minimumScale NOTIFY viewChanged)
    Q_PROPERTY(double maximumScale READ maximumScale CONSTANT)
    Q_PROPERTY(int currentPageNumber READ currentPageNumber NOTIFY viewChanged)
    Q_PROPERTY(double pageFitBaseline READ pageFitBaselineOrZero NOTIFY viewChanged)
    Q_PROPERTY(bool freePan READ freePan NOTIFY freePanChanged)
    Q_PROPERTY(bool doubleTapBusy READ doubleTapBusy NOTIFY doubleTapBusyChanged)
    Q_PROPERTY(int zoomGeneration READ zoomGeneration NOTIFY zoomGenerationChanged)
    Q_PROPERTY(bool animating READ animating NOTIFY animatingChanged)
    Q_PROPERTY(bool initialFitRunning READ initialFitRunning NOTIFY initialFitRunningChanged)

public:
    // A wait of the sequences (one turn of the event loop, the end of the next frame); it ends
    // at once when stop is requested.
    using Wait = std::function<QCoro::Task<void>(std::stop_token)>;
    static constexpr std::chrono::milliseconds kAnimationStep{16};

    explicit AppPdfViewerController(QObject *parent = nullptr);
    ~AppPdfViewerController() override;

    // Tests step the sequences' waits on the virtual clock.
    void setWaitsForTests(Wait turn, Wait frameEnd);

    // Prepares the PDF engine once per viewer; engineReady or engineError follow.
    Q_INVOKABLE void prepareEngine();
    QCoro::Task<void> prepareEngineNow();

    // The pages of a loaded document (sizes in points); nothing while none is loaded.
    void setLayout(std::optional<AppPdfViewerLayout> layout);
    // The document could not be opened: one debug-log line, and the banner replaces the view.
    Q_INVOKABLE void reportLoadFailure(const QString &error);

    // A double tap at a view position: false (not handled) while the viewer is not ready.
    Q_INVOKABLE bool doubleTap(const QPointF &position);
    QCoro::Task<void> handleDoubleTap(QPointF position);
    // The user moved the content (the view's top left at this content pixel position).
    Q_INVOKABLE void panTo(double contentX, double contentY);
    // A pinch or wheel zoom about a view position, within the zoom limits.
    Q_INVOKABLE void zoomBy(double factor, const QPointF &focus);
    // A pan or pinch has ended.
    Q_INVOKABLE void interactionEnded();
    // The part of a page (index from 0) on screen, in the page's own logical pixels at the
    // current zoom; empty when none of it shows.
    Q_INVOKABLE QRectF visiblePagePart(int pageIndex) const;
    Q_INVOKABLE QRectF pageRect(int pageIndex) const;

    const QString &pdfPath() const { return m_pdfPath; }
    void setPdfPath(const QString &path);
    double chromeTopInset() const { return m_chromeTopInset; }
    void setChromeTopInset(double inset);
    QSizeF viewSize() const { return m_viewSize; }
    void setViewSize(const QSizeF &size);

    // The open document, shared with the page renders that still run; none until loaded.
    std::shared_ptr<QPdfDocument> document() const { return m_document; }
    bool engineReady() const { return m_engineReady; }
    QString engineError() const { return m_engineError; }
    bool loadFailed() const { return m_loadFailed; }
    bool isReady() const { return m_ready; }
    const std::optional<AppPdfViewerLayout> &layout() const { return m_layout; }
    int pageCount() const { return m_layout ? m_layout->pageCount() : 0; }
    QSizeF documentSize() const { return m_layout ? m_layout->documentSize : QSizeF(); }
    double zoom() const { return m_zoom; }
    QPointF centre() const { return m_centre; }
    double contentX() const { return m_centre.x() * m_zoom - m_viewSize.width() / 2; }
    double contentY() const { return m_centre.y() * m_zoom - m_viewSize.height() / 2; }
    // The view's margins around the content in pixels: the boundary margin, plus what centres a
    // content smaller than the view.
    QMarginsF viewMargins() const;
    double marginLeft() const { return viewMargins().left(); }
    double marginTop() const { return viewMargins().top(); }
    double marginRight() const { return viewMargins().right(); }
    double marginBottom() const { return viewMargins().bottom(); }
    double minimumScale() const;
    double maximumScale() const;
    // The page with the largest part on screen (1 when none shows).
    int currentPageNumber() const;
    std::optional<double> pageFitBaseline() const { return m_baseline; }
    double pageFitBaselineOrZero() const { return m_baseline.value_or(0); }
    bool freePan() const { return m_freePan; }
    bool doubleTapBusy() const { return m_doubleTapBusy; }
    int zoomGeneration() const { return m_generation; }
    bool animating() const { return m_animating; }
    // The fit of a newly ready document is applied again after the next frame; until then a
    // zoom may be undone by it.
    bool initialFitRunning() const { return m_initialFitRunning; }

    // The fit of the current page below the title bar; nothing while not ready.
    std::optional<double> currentPageFit() const;
    double contentTopInset() const;
    bool isAwayFromPageFit() const;
    QMarginsF boundaryMargin() const;

Q_SIGNALS:
    void pdfPathChanged();
    void documentChanged();
    void chromeTopInsetChanged();
    void viewSizeChanged();
    void engineChanged();
    void loadFailedChanged();
    void readyChanged();
    void layoutChanged();
    void viewChanged();
    void freePanChanged();
    void doubleTapBusyChanged();
    void zoomGenerationChanged();
    void animatingChanged();
    void initialFitRunningChanged();

private:
    // How an animation moves the centre: straight to a point, or so that one document point
    // stays under one view position while the zoom changes.
    struct ZoomMove {
        double zoom = 1;
        QPointF centre;
        std::optional<QPointF> focusDocument;
        QPointF focusView;
    };

    // An empty path names no file: the banner, once the engine is up.
    // Opens the path once the engine is ready: the layout, or the banner.
    void loadDocument();
    void setView(double zoom, const QPointF &centre);
    void updateReady();
    void setReady(bool ready);
    void setFreePan(bool freePan);
    void setDoubleTapBusy(bool busy);
    void endDoubleTapRun();
    void setAnimating(bool animating);
    void setInitialFitRunning(bool running);
    void stopAnimation();
    void syncFreePanEnabled();
    void bumpGeneration();
    QPointF pageFitZoomCenter(double scale) const;
    void applyPageFitNow();
    QPointF documentPointAt(const QPointF &viewPosition) const;
    void applyInitialLayoutFit();

    QCoro::Task<void> ensureInitialPageFit();
    QCoro::Task<bool> applyPageFitAnimated(std::chrono::milliseconds duration);
    QCoro::Task<void> zoomToPageFit(int generation);
    QCoro::Task<bool> animate(ZoomMove target, std::chrono::milliseconds duration);

    QString m_pdfPath;
    double m_chromeTopInset = 0;
    QSizeF m_viewSize;
    bool m_engineReady = false;
    QString m_engineError;
    bool m_loadFailed = false;
    bool m_ready = false;
    std::optional<AppPdfViewerLayout> m_layout;
    std::shared_ptr<QPdfDocument> m_document;
    double m_zoom = 1;
    QPointF m_centre;
    std::optional<double> m_baseline;
    bool m_freePan = false;
    bool m_doubleTapBusy = false;
    int m_doubleTapRuns = 0;
    int m_generation = 0;
    bool m_animating = false;
    bool m_initialFitRunning = false;
    int m_initialFitRuns = 0;
    quint64 m_animationId = 0;
    Wait m_turn;
    Wait m_frameEnd;
    // Asked to stop when the controller goes away: running sequences end at their next step.
    std::stop_source m_stop;
};

} // namespace quorvalin
