/*
 * Runs the PDF viewer controller without a file or window: view size, chrome inset and page layout
 * are set by hand, and its waits for an event loop turn and a frame are replaced by 1 ms and 16 ms
 * sleeps on the virtual clock. Setting the layout starts the initial fit, which ends once the
 * clock moves; zooms, resizes and gesture ends are then judged against that fit, kept as the
 * baseline. A double tap is a timed sequence, so tests advance the clock to look at it midway and
 * after its end.
 */
#include "common/widgets/pdf_viewer/app_pdf_viewer_controller.h"

#include "common/widgets/pdf_viewer/app_pdf_viewer_layout.h"
#include "common/widgets/pdf_viewer/app_pdf_viewer_page_fit.h"
#include "common/widgets/pdf_viewer/app_pdf_viewer_size_rules.h"
#include "support/debug_log_capture.h"
#include "support/virtual_time_test.h"

#include <gtest/gtest.h>

#include <QCoroTask>

#include <cmath>
#include <memory>

using namespace quorvalin;
using namespace std::chrono_literals;

namespace {

// A turn of the event loop and a frame, on the virtual clock.
QCoro::Task<void> pdfControllerTestWait(std::chrono::milliseconds delay, std::stop_token stop)
{
    auto sleeping = Clock::instance().sleep(delay, stop);
    co_await sleeping;
}

// Both pages are equally wide, so with a margin of 8 the first page lies at (8, 8, 595, 842), the
// rectangle used below.
const QList<QSizeF> kTwoA4Pages{QSizeF(595, 842), QSizeF(595, 842)};

class AppPdfViewerControllerTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        fresh();
    }
    void fresh()
    {
        controller = std::make_unique<AppPdfViewerController>();
        // Set before a layout arrives, since the initial fit already waits through these.
        controller->setWaitsForTests([](std::stop_token stop) { return pdfControllerTestWait(1ms, stop); },
                                     [](std::stop_token stop) { return pdfControllerTestWait(16ms, stop); });
    }
    void TearDown() override
    {
        // The controller goes first, while the clock can still be advanced, so sleeps left by a
        // stopped sequence can end within the 100 ms.
        controller.reset();
        clock->advance(100ms);
        VirtualTimeTest::TearDown();
    }

    // A document shown in a window of the size, its initial fit done.
    void show(QSizeF view, double chromeTopInset = 56)
    {
        controller->setChromeTopInset(chromeTopInset);
        controller->setViewSize(view);
        // The layout comes last: it starts the fit, which needs the inset and the view size.
        controller->setLayout(AppPdfViewerLayout::stacked(kTwoA4Pages, 8));
        clock->advance(50ms);
    }
    double fitOf(QSizeF view) const
    {
        // With inset 56 + 8 and a 1280 × 800 view this is (800 − 64) / 842 × 0.96 ≈ 0.839; a 420 ×
        // 860 view fits the width, 420 / 595 × 0.96 ≈ 0.678. The inset is read from the controller
        // at the call, so set it first.
        return AppPdfViewerPageFit::scaleForPage(QRectF(8, 8, 595, 842), view, controller->chromeTopInset() + 8);
    }
    // Where a document point shows in the view.
    QPointF viewPointOf(QPointF documentPoint) const
    {
        // The centre is the document point shown in the middle of the view, whatever the zoom.
        return (documentPoint - controller->centre()) * controller->zoom() +
               QPointF(controller->viewSize().width() / 2, controller->viewSize().height() / 2);
    }

    std::unique_ptr<AppPdfViewerController> controller;
};

} // namespace

TEST_F(AppPdfViewerControllerTest, readyDocumentIsFittedToItsFirstPageBelowTheTitleBar)
{
    const struct {
        const char *name;
        QSizeF view;
    } rows[] = {{"tall window", {420, 860}}, {"wide window", {1280, 800}}};
    for (const auto &row : rows) {
        fresh();
        show(row.view);
        ASSERT_TRUE(controller->isReady()) << row.name;
        const double fit = fitOf(row.view);
        EXPECT_DOUBLE_EQ(controller->zoom(), fit) << row.name;
        // In the wide window centre y is 429 − 64 / (2 × 0.839) ≈ 390.9, which shows the page's
        // middle at 432, halfway between 64 and 800.
        const QPointF centre = AppPdfViewerPageFit::zoomCenterForPage(QRectF(8, 8, 595, 842), row.view, 64, fit);
        EXPECT_DOUBLE_EQ(controller->centre().y(), centre.y()) << row.name;
        EXPECT_EQ(controller->pageFitBaseline(), std::optional<double>(fit)) << row.name;
        EXPECT_FALSE(controller->freePan()) << row.name;
        EXPECT_EQ(controller->currentPageNumber(), 1) << row.name;
    }
}

TEST_F(AppPdfViewerControllerTest, doubleTapZoomsToTwiceTheFitAroundTheTapAndASecondOneReturnsToTheFit)
{
    const QSizeF view(420, 860);
    show(view);
    const double fit = controller->zoom();
    const QPointF tap(300, 400);
    // The inverse of viewPointOf(): (210, 430) is the middle of the view, so the tap is (90, −30)
    // pixels, or about (133, −44) points, off the centre.
    const QPointF tappedDocumentPoint = controller->centre() + (tap - QPointF(210, 430)) / fit;
    const int generation = controller->zoomGeneration();

    ASSERT_TRUE(controller->doubleTap(tap));
    EXPECT_TRUE(controller->doubleTapBusy());
    EXPECT_EQ(controller->zoomGeneration(), generation + 1);
    clock->advance(96ms);
    EXPECT_GT(controller->zoom(), fit);
    EXPECT_LT(controller->zoom(), 2 * fit);
    EXPECT_TRUE(controller->animating());
    clock->advance(150ms);
    EXPECT_DOUBLE_EQ(controller->zoom(), 2 * fit);
    const QPointF shown = viewPointOf(tappedDocumentPoint);
    EXPECT_NEAR(shown.x(), tap.x(), 1e-6);
    EXPECT_NEAR(shown.y(), tap.y(), 1e-6);
    EXPECT_TRUE(controller->freePan());
    EXPECT_FALSE(controller->doubleTapBusy());

    // The view is now at twice the fit, so the same tap means going back, and the centre returns
    // to the fitted one instead of staying around the tap.
    ASSERT_TRUE(controller->doubleTap(tap));
    clock->advance(250ms);
    EXPECT_DOUBLE_EQ(controller->zoom(), fit);
    const QPointF fitted = AppPdfViewerPageFit::zoomCenterForPage(QRectF(8, 8, 595, 842), view, 64, fit);
    EXPECT_DOUBLE_EQ(controller->centre().y(), fitted.y());
    EXPECT_FALSE(controller->freePan());
    EXPECT_FALSE(controller->doubleTapBusy());
}

TEST_F(AppPdfViewerControllerTest, doubleTapBeforeTheDocumentIsReadyIsNotHandled)
{
    controller->setViewSize(QSizeF(420, 860));
    const int generation = controller->zoomGeneration();
    // No layout has been set, so the tap is refused and leaves no new generation, zoom or busy
    // flag behind.
    EXPECT_FALSE(controller->doubleTap(QPointF(100, 100)));
    clock->advance(300ms);
    EXPECT_EQ(controller->zoomGeneration(), generation);
    EXPECT_DOUBLE_EQ(controller->zoom(), 1);
    EXPECT_FALSE(controller->doubleTapBusy());
}

TEST_F(AppPdfViewerControllerTest, newerDoubleTapStopsTheOlderSequenceAndKeepsTheBusyFlagUntilItEnds)
{
    show(QSizeF(1280, 800));
    const double fit = controller->zoom();
    ASSERT_TRUE(controller->doubleTap(QPointF(640, 400)));
    clock->advance(112ms);
    ASSERT_GT(controller->zoom(), fit * 1.05);
    // Away from the fit now: the second tap zooms back out.
    ASSERT_TRUE(controller->doubleTap(QPointF(640, 400)));
    clock->advance(150ms);
    // This is 262 ms after the first tap, by when it would have ended on its own; the flag is
    // still up for the second, so the older sequence must not clear it.
    EXPECT_TRUE(controller->doubleTapBusy());
    clock->advance(150ms);
    EXPECT_FALSE(controller->doubleTapBusy());
    EXPECT_DOUBLE_EQ(controller->zoom(), fit);
    EXPECT_FALSE(controller->freePan());
}

TEST_F(AppPdfViewerControllerTest, resizeKeepsAFittedPageFittedAndAZoomedViewZoomed)
{
    show(QSizeF(1280, 800));
    controller->setViewSize(QSizeF(1000, 600));
    EXPECT_DOUBLE_EQ(controller->zoom(), fitOf(QSizeF(1000, 600)));

    controller->zoomBy(3, QPointF(500, 300));
    const double zoomed = controller->zoom();
    const QPointF centre = controller->centre();
    controller->setViewSize(QSizeF(1280, 800));
    EXPECT_DOUBLE_EQ(controller->zoom(), zoomed);
    EXPECT_EQ(controller->centre(), centre);

    // Zoomed out below half of the fit the new size gives: held at that half.
    controller->zoomBy(0.01, QPointF(640, 400));
    controller->setViewSize(QSizeF(2560, 1600));
    // Half of (1600 − 64) / 842 × 0.96 ≈ 1.751 is about 0.876.
    EXPECT_DOUBLE_EQ(controller->zoom(), fitOf(QSizeF(2560, 1600)) / 2);
}

TEST_F(AppPdfViewerControllerTest, gestureEndNearTheFitKeepsVerticalPanningAndFarFromItFreesThePan)
{
    const struct {
        const char *name;
        double factor;
        bool freePan;
    } rows[] = {{"within five percent", 1.04, false}, {"just past five percent", 1.06, true}, {"zoomed out", 0.7, true}};
    for (const auto &row : rows) {
        fresh();
        show(QSizeF(1280, 800));
        // The factor multiplies the fresh fit, so it is also the ratio to the baseline that
        // interactionEnded() judges.
        controller->zoomBy(row.factor, QPointF(640, 400));
        controller->interactionEnded();
        EXPECT_EQ(controller->freePan(), row.freePan) << row.name;
    }
}

TEST_F(AppPdfViewerControllerTest, gestureEndAtTheFitRecapturesAStaleBaseline)
{
    show(QSizeF(1280, 800));
    const double oldFit = controller->zoom();
    controller->setViewSize(QSizeF(1280, 700)); // at the fit: takes the new fit, the baseline stays
    const double newFit = fitOf(QSizeF(1280, 700));
    ASSERT_DOUBLE_EQ(controller->zoom(), newFit);
    ASSERT_EQ(controller->pageFitBaseline(), std::optional<double>(oldFit));
    // The zoom is 0.725 against a baseline of 0.839, about 14% off, and would free the pan if
    // judged by the baseline alone. Being at the current fit is what renews the baseline instead.
    controller->interactionEnded();
    EXPECT_EQ(controller->pageFitBaseline(), std::optional<double>(newFit));
    EXPECT_FALSE(controller->freePan());
}

TEST_F(AppPdfViewerControllerTest, gestureEndDuringADoubleTapNeitherMovesTheBaselineNorFreesThePan)
{
    show(QSizeF(1280, 800));
    ASSERT_TRUE(controller->doubleTap(QPointF(640, 400)));
    clock->advance(16ms);
    const std::optional<double> baseline = controller->pageFitBaseline();
    controller->zoomBy(1.5, QPointF(640, 400));
    // Ignored while the sequence runs: 1.5 times would otherwise free the pan at once. The pan is
    // free once the sequence has ended, by 116 ms after the tap.
    controller->interactionEnded();
    EXPECT_EQ(controller->pageFitBaseline(), baseline);
    EXPECT_FALSE(controller->freePan());
    clock->advance(100ms);
    EXPECT_FALSE(controller->doubleTapBusy());
    EXPECT_TRUE(controller->freePan());
}

TEST_F(AppPdfViewerControllerTest, newPathDropsTheFitAndStopsTheSequenceInFlight)
{
    show(QSizeF(1280, 800));
    ASSERT_TRUE(controller->doubleTap(QPointF(640, 400)));
    clock->advance(50ms);
    const int generation = controller->zoomGeneration();
    // The new path raises the generation just as a newer double tap does, and the old sequence no
    // longer writes the zoom though its time runs on.
    controller->setPdfPath(QStringLiteral("/tmp/other.pdf"));
    EXPECT_EQ(controller->zoomGeneration(), generation + 1);
    EXPECT_FALSE(controller->isReady());
    EXPECT_FALSE(controller->pageFitBaseline());
    EXPECT_FALSE(controller->freePan());
    const double zoom = controller->zoom();
    clock->advance(300ms);
    EXPECT_DOUBLE_EQ(controller->zoom(), zoom);
    EXPECT_FALSE(controller->doubleTapBusy());

    // The new document fits itself once it is ready.
    controller->setLayout(AppPdfViewerLayout::stacked({QSizeF(842, 595)}, 8));
    EXPECT_TRUE(controller->initialFitRunning());
    clock->advance(50ms);
    EXPECT_FALSE(controller->initialFitRunning());
    EXPECT_TRUE(controller->isReady());
    // View size and inset outlive the change of path: (800 − 64) / 595 × 0.96 ≈ 1.187.
    EXPECT_DOUBLE_EQ(controller->zoom(),
                     AppPdfViewerPageFit::scaleForPage(QRectF(8, 8, 842, 595), QSizeF(1280, 800), 64));
}

TEST_F(AppPdfViewerControllerTest, changedChromeInsetRefitsAReadyView)
{
    show(QSizeF(1280, 800), 56);
    controller->zoomBy(2, QPointF(640, 400));
    controller->setChromeTopInset(100);
    // Unlike a resize, a new inset discards the user's zoom: from twice the fit back to (800 −
    // 108) / 842 × 0.96 ≈ 0.789.
    EXPECT_DOUBLE_EQ(controller->zoom(), AppPdfViewerPageFit::scaleForPage(QRectF(8, 8, 595, 842), QSizeF(1280, 800), 108));
}

TEST_F(AppPdfViewerControllerTest, roomAboveTheFirstPageFollowsTheWindowShape)
{
    const struct {
        const char *name;
        QSizeF view;
        double room;
    } rows[] = {{"tall window: half the chrome", {420, 860}, 28 + 8}, {"wide window: all of it", {1280, 800}, 56 + 8}};
    for (const auto &row : rows) {
        fresh();
        show(row.view, 56);
        controller->zoomBy(4, QPointF(200, 200)); // content larger than the view: no centring
        const double baseline = controller->pageFitBaseline().value_or(0);
        // The room is given in pixels at the fit and grows with the zoom: 36 at the baseline
        // becomes 144 at four times it.
        EXPECT_NEAR(controller->marginTop(), row.room / baseline * controller->zoom(), 1e-9) << row.name;
    }
}

TEST_F(AppPdfViewerControllerTest, loadFailureWritesTheDebugLineAndShowsTheBannerUntilAnotherPath)
{
    test::DebugLogCapture log;
    controller->setPdfPath(QStringLiteral("/missing/file.pdf"));
    controller->reportLoadFailure(QStringLiteral("File not found"));
    EXPECT_TRUE(log.lines().contains(QStringLiteral("PDF viewer load failed: File not found"))) << log.lines().join('|').toStdString();
    EXPECT_TRUE(controller->loadFailed());
    controller->setPdfPath(QStringLiteral("/tmp/other.pdf"));
    EXPECT_FALSE(controller->loadFailed());
}

TEST_F(AppPdfViewerControllerTest, controllerGoingAwayMidZoomEndsItsSequence)
{
    show(QSizeF(1280, 800));
    ASSERT_TRUE(controller->doubleTap(QPointF(640, 400)));
    clock->advance(50ms);
    controller.reset();
    clock->advance(500ms);
    // A sequence that outlived its controller would keep asking for frames and leave a sleep
    // pending.
    EXPECT_EQ(clock->pendingTimerCount(), 0);
}

TEST_F(AppPdfViewerControllerTest, visiblePartOfAPageIsInItsOwnPixels)
{
    show(QSizeF(1280, 800));
    ASSERT_FALSE(controller->visiblePagePart(0).isEmpty());
    EXPECT_TRUE(controller->visiblePagePart(5).isEmpty());

    // Zoomed into the middle of the first page: the whole view shows part of it.
    controller->zoomBy(4, QPointF(640, 400));
    const QRectF part = controller->visiblePagePart(0);
    EXPECT_NEAR(part.width(), 1280, 1e-6);
    EXPECT_NEAR(part.height(), 800, 1e-6);
    // The page starts 8 points into the document, so the part's left edge plus 8 × zoom has to
    // give the content position, which is measured from the document's corner.
    const QPointF pageOrigin = QPointF(8, 8) * controller->zoom();
    EXPECT_NEAR(part.left() + pageOrigin.x(), controller->contentX(), 1e-6);
    EXPECT_NEAR(part.top() + pageOrigin.y(), controller->contentY(), 1e-6);
}
