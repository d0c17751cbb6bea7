import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

// The PDF viewer on a generated two-page document: the fit, double taps in and out, a double tap
// before the document is ready, the banner for files that cannot be shown, and the scaffold's
// title-bar inset.
Item {
    id: rootView
    width: 420
    height: 860

    Component {
        id: viewerComponent
        AppDeferredPdfViewer {
            width: rootView.width
            height: rootView.height
            chromeTopInset: 56
        }
    }

    Component {
        id: unsizedViewerComponent
        AppDeferredPdfViewer {
            chromeTopInset: 56
        }
    }

    Component {
        id: scaffoldComponent
        AppPdfViewerScaffold {
            width: rootView.width
            height: rootView.height
            header: Rectangle {
                objectName: "testHeader"
                implicitHeight: 56
                color: "transparent"
            }
        }
    }

    Component {
        id: headerComponent
        AppPdfViewerHeader {
            width: rootView.width
            title: "Offer 2026-0142"
            property var pressed: []
            actions: [
                AppPdfViewerHeaderAction { icon: AppIcons.copy; tooltip: "Copy"; tapAction: (button) => pressed.push(["copy", button]) },
                AppPdfViewerHeaderAction { icon: AppIcons.pdfDocument; tooltip: "Open"; tapAction: (button) => pressed.push(["open", button]) }
            ]
        }
    }

    Component {
        id: bareHeaderComponent
        AppPdfViewerHeader {
            width: rootView.width
            title: "Work order 7"
        }
    }

    TestCase {
        name: "AppPdfViewer"
        when: windowShown

        function initTestCase() {
            // Zoom animations run on the virtual clock; the frames they wait for are real.
            ErrorTestDriver.useVirtualClock()
            PdfTestDriver.lengthenDoubleClickInterval()
        }

        function fittedViewer(properties) {
            const viewer = createTemporaryObject(viewerComponent, rootView, properties)
            verify(viewer)
            tryVerify(() => viewer.controller.ready, 5000, "the document loads")
            tryVerify(() => viewer.controller.pageFitBaseline > 0 && !viewer.controller.initialFitRunning, 5000,
                      "the initial fit runs to its end")
            return viewer
        }

        // Where a document point shows in the viewer.
        function viewPoint(viewer, x, y) {
            const c = viewer.controller
            return Qt.point((x - c.centre.x) * c.zoom + viewer.width / 2, (y - c.centre.y) * c.zoom + viewer.height / 2)
        }

        function finishZoom(viewer) {
            ErrorTestDriver.advance(250)
            tryVerify(() => !viewer.controller.doubleTapBusy, 5000, "the double tap's last step runs after a frame")
        }

        function test_fitsTheFirstPageAcrossATallWindow() {
            const viewer = fittedViewer({ pdfPath: PdfTestDriver.twoPagePdfPath() })
            compare(viewer.controller.pageCount, 2)
            fuzzyCompare(viewer.controller.zoom, 420 / 595 * 0.96, 1e-3)
            const page = findChild(viewer, "pdfViewerPage0")
            fuzzyCompare(page.width, 595 * viewer.controller.zoom, 0.5)
            verify(!viewer.controller.freePan)
        }

        function test_doubleTapZoomsToTwiceTheFitAndASecondOneReturns() {
            const viewer = fittedViewer({ pdfPath: PdfTestDriver.twoPagePdfPath() })
            const fit = viewer.controller.zoom
            const generation = viewer.controller.zoomGeneration

            mouseDoubleClickSequence(viewer, 150, 300)
            compare(viewer.controller.zoomGeneration, generation + 1, "the tap reached the viewer")
            verify(viewer.controller.doubleTapBusy)
            finishZoom(viewer)
            fuzzyCompare(viewer.controller.zoom, 2 * fit, 1e-9)
            verify(viewer.controller.freePan)
            const flick = findChild(viewer, "pdfViewerFlickable")
            compare(flick.flickableDirection, Flickable.HorizontalAndVerticalFlick)
            // On whole pixels.
            fuzzyCompare(flick.contentY, viewer.controller.contentY, 0.5)

            mouseDoubleClickSequence(viewer, 150, 300)
            finishZoom(viewer)
            fuzzyCompare(viewer.controller.zoom, fit, 1e-9)
            verify(!viewer.controller.freePan)
            compare(flick.flickableDirection, Flickable.VerticalFlick)
        }

        function test_doubleTapBeforeTheDocumentIsReadyIsNotHandled() {
            // Not laid out yet: the document cannot be fitted to a view.
            const viewer = createTemporaryObject(unsizedViewerComponent, rootView, { pdfPath: PdfTestDriver.twoPagePdfPath() })
            verify(!viewer.controller.ready)
            const generation = viewer.controller.zoomGeneration
            verify(!viewer.controller.doubleTap(Qt.point(100, 100)))
            compare(viewer.controller.zoomGeneration, generation)
            verify(!viewer.controller.doubleTapBusy)

            viewer.width = rootView.width
            viewer.height = rootView.height
            tryVerify(() => viewer.controller.ready, 5000, "the document fits once laid out")
            verify(viewer.controller.doubleTap(Qt.point(100, 100)))
            finishZoom(viewer)
        }

        // Each page is rendered at the device pixels of its shown size, stands on whole device
        // pixels, and is rendered again at its new size once a zoom has settled.
        function test_pagesAreRenderedAtTheirShownDevicePixels() {
            const viewer = fittedViewer({ pdfPath: PdfTestDriver.twoPagePdfPath(), devicePixelRatio: 2 })
            const page = findChild(viewer, "pdfViewerPage0")
            const image = findChild(page, "pdfViewerPageImage")
            const expectSharp = () => {
                compare(image.renderSize, Qt.size(Math.ceil(2 * page.width), Math.ceil(2 * page.height)))
                tryVerify(() => image.renderedSize.width === image.renderSize.width
                                && image.renderedSize.height === image.renderSize.height, 5000, "the page renders at that size")
                compare(page.x * 2, Math.round(page.x * 2))
                compare(page.y * 2, Math.round(page.y * 2))
            }
            expectSharp()
            // A copy: a size read from a property follows the property.
            const fitted = Qt.size(image.renderedSize.width, image.renderedSize.height)

            mouseDoubleClickSequence(viewer, 150, 300)
            // Mid-zoom the page keeps its image: nothing is rendered for a passing step.
            ErrorTestDriver.advance(100)
            compare(image.renderSize, Qt.size(fitted.width, fitted.height))
            finishZoom(viewer)
            verify(image.renderSize.width > 1.9 * fitted.width)
            expectSharp()
        }

        function test_pastTheWholePageLimitOnlyThePartOnScreenIsRendered() {
            const viewer = fittedViewer({ pdfPath: PdfTestDriver.twoPagePdfPath() })
            const ratio = viewer.devicePixelRatio
            viewer.controller.zoomBy(6, Qt.point(210, 300))
            viewer.controller.interactionEnded()
            const zoom = viewer.controller.zoom
            verify(zoom > AppPdfViewerSizeRules.wholePageRenderScale)
            const page = findChild(viewer, "pdfViewerPage0")
            const whole = findChild(page, "pdfViewerPageImage")
            const detail = findChild(page, "pdfViewerPageDetail")
            tryVerify(() => detail.visible, 5000, "the part on screen renders")
            const rect = viewer.controller.pageRect(0)
            compare(whole.renderSize.width, Math.ceil(rect.width * AppPdfViewerSizeRules.wholePageRenderScale * ratio))
            compare(detail.renderSize.width, Math.ceil(rect.width * zoom * ratio))
            verify(detail.renderClip.width <= viewer.width * ratio + 1)
            verify(detail.renderClip.height <= viewer.height * ratio + 1)
            // Laid over the page where the view shows it.
            const shown = viewer.controller.visiblePagePart(0)
            // On whole device pixels around it.
            fuzzyCompare(detail.x, shown.x, 1 / ratio)
            fuzzyCompare(detail.width, shown.width, 2 / ratio)
        }

        function test_blankPaperIsWhiteOnADarkPage() {
            const viewer = fittedViewer({ pdfPath: PdfTestDriver.twoPagePdfPath(), isDark: true })
            const image = findChild(viewer, "pdfViewerPageImage")
            tryVerify(() => image.rendered, 5000, "the page renders")
            // Left of the drawn band, inside the page: paper the renderer leaves unpainted.
            const page = viewer.controller.pageRect(0)
            const paper = viewPoint(viewer, page.x + 20, page.y + 20)
            const shot = grabImage(viewer)
            compare(String(shot.pixel(Math.round(paper.x), Math.round(paper.y))), "#ffffff")
            // Beside the page: the dark background.
            const beside = viewPoint(viewer, page.x - 4, page.y + 400)
            compare(String(shot.pixel(Math.floor(beside.x), Math.round(beside.y))), String(AppSurfaceColors.scaffold(true)))
        }

        function test_fileThatCannotBeShownGivesTheBanner_data() {
            return [
                { tag: "missing", path: PdfTestDriver.missingPdfPath() },
                { tag: "damaged", path: PdfTestDriver.damagedPdfPath() },
                { tag: "no path", path: "" },
            ]
        }

        function test_fileThatCannotBeShownGivesTheBanner(data) {
            ErrorTestDriver.startLogCapture()
            const viewer = createTemporaryObject(viewerComponent, rootView, { pdfPath: data.path })
            const banner = findChild(viewer, "pdfViewerBanner")
            tryVerify(() => banner.visible, 5000, "the banner shows")
            compare(banner.text, LabelTranslation.translate("pdf_viewer_load_error"))
            verify(banner.text.length > 0)
            compare(banner.font.pixelSize, 12)
            compare(String(banner.color), String(AppUiColorConstants.textMuted(false)))
            compare(banner.anchors.margins, 24)
            verify(!findChild(viewer, "pdfViewerFlickable").visible)
            const lines = ErrorTestDriver.loggedLines().filter(line => line.startsWith("PDF viewer load failed: "))
            compare(lines.length, 1, ErrorTestDriver.loggedLines().join(" | "))
        }

        function test_scaffoldGivesTheViewerTheTitleBarsRoom_data() {
            return [
                { tag: "tall window", height: 860, inset: 56 },
                { tag: "short window: half its height", height: 90, inset: 45 },
            ]
        }

        function test_scaffoldGivesTheViewerTheTitleBarsRoom(data) {
            rootView.height = data.height
            const scaffold = createTemporaryObject(scaffoldComponent, rootView, { pdfPath: PdfTestDriver.twoPagePdfPath() })
            compare(scaffold.chromeTopInset, data.inset)
            compare(scaffold.viewer.chromeTopInset, data.inset)
            const header = findChild(scaffold, "testHeader")
            compare(header.width, rootView.width)
            rootView.height = 860
        }

        function test_headerShowsOneButtonPerActionAndHandsTheButtonToIt() {
            const header = createTemporaryObject(headerComponent, rootView)
            tryVerify(() => findChild(header, "pdfViewerHeaderActions") !== null)
            const row = findChild(header, "pdfViewerHeaderActions")
            const buttons = []
            for (let i = 0; i < row.children.length; ++i) {
                if (row.children[i].objectName === "pdfViewerHeaderAction")
                    buttons.push(row.children[i])
            }
            compare(buttons.length, 2)
            mouseClick(buttons[1])
            compare(header.pressed.length, 1)
            compare(header.pressed[0][0], "open")
            compare(header.pressed[0][1], buttons[1])
            compare(findChild(header, "subScreenTitle").text, "Offer 2026-0142")
            verify(findChild(header, "subScreenBack").visible)
        }

        function test_headerWithoutActionsHasNoTrailingElement() {
            const header = createTemporaryObject(bareHeaderComponent, rootView)
            verify(!findChild(header, "subScreenTrailingElement").active)
            compare(findChild(header, "pdfViewerHeaderActions"), null)
        }
    }
}
