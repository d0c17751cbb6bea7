import QtQuick
import QtQuick.Window
import Quorvalin

// A full-page PDF view of a file on disk, under a glass title bar of chromeTopInset: the page
// fitted below the bar, vertical scrolling at the fit, free panning once zoomed, a double tap
// zooms in and back. The engine is prepared on first use; until then a small spinner shows, and
// a file that cannot be shown gives the banner instead of an empty view. The layout, zoom and
// position are AppPdfViewerController's; this file draws them and reports the gestures.
Item {
    id: viewer

    property string pdfPath: ""
    property real chromeTopInset: 0
    property bool isDark: false
    // Device pixels per logical pixel; the screen's unless set.
    property real devicePixelRatio: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1

    readonly property alias controller: controller
    readonly property bool showsBanner: controller.engineError !== "" || controller.loadFailed
    // The zoom the pages are rendered for: it follows the view only once it rests, so that an
    // animation or a flick does not render every step.
    property real renderZoom: 1
    readonly property bool settled: !controller.animating && !flick.moving && !pinch.active

    objectName: "appDeferredPdfViewer"
    Accessible.ignored: true

    AppPdfViewerController {
        id: controller
        pdfPath: viewer.pdfPath
        chromeTopInset: viewer.chromeTopInset
        viewSize: Qt.size(viewer.width, viewer.height)
        onViewChanged: flick.syncFromController()
    }

    Binding {
        target: viewer
        property: "renderZoom"
        value: controller.zoom
        when: viewer.settled
        restoreMode: Binding.RestoreNone
    }

    Component.onCompleted: controller.prepareEngine()

    Rectangle {
        anchors.fill: parent
        color: AppSurfaceColors.scaffold(viewer.isDark)
    }

    AppCircularProgress {
        objectName: "pdfViewerProgress"
        anchors.centerIn: parent
        visible: !controller.engineReady && !viewer.showsBanner
        size: 16
        strokeWidth: 2
        color: AppUiColorConstants.textMuted(viewer.isDark)
    }

    Text {
        objectName: "pdfViewerBanner"
        anchors.fill: parent
        anchors.margins: 24
        visible: viewer.showsBanner
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        color: AppUiColorConstants.textMuted(viewer.isDark)
        text: LabelTranslation.translate("pdf_viewer_load_error")
    }

    Flickable {
        id: flick
        objectName: "pdfViewerFlickable"
        anchors.fill: parent
        visible: controller.engineReady && !viewer.showsBanner
        clip: true
        // Pages stand on whole pixels: a texture placed between pixels is drawn blurred.
        pixelAligned: true
        flickableDirection: controller.freePan ? Flickable.HorizontalAndVerticalFlick : Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        // Set while the controller's view is written here, so that it is not reported back.
        property bool syncing: false

        function syncFromController() {
            syncing = true
            contentWidth = controller.documentSize.width * controller.zoom
            contentHeight = controller.documentSize.height * controller.zoom
            leftMargin = controller.marginLeft
            topMargin = controller.marginTop
            rightMargin = controller.marginRight
            bottomMargin = controller.marginBottom
            // Written only when it moved: writing a position stops a running flick.
            if (Math.abs(contentX - controller.contentX) > 0.01)
                contentX = controller.contentX
            if (Math.abs(contentY - controller.contentY) > 0.01)
                contentY = controller.contentY
            syncing = false
        }

        onContentXChanged: if (!syncing) controller.panTo(contentX, contentY)
        onContentYChanged: if (!syncing) controller.panTo(contentX, contentY)
        onMovementEnded: controller.interactionEnded()

        Repeater {
            model: controller.pageCount

            delegate: Item {
                id: pageItem

                required property int index
                readonly property rect pageRect: controller.documentSize, controller.pageRect(index)
                readonly property real wholeScale: Math.min(viewer.renderZoom, AppPdfViewerSizeRules.wholePageRenderScale)
                // The part on screen at renderZoom, in the page's pixels; rendered sharper than
                // the whole page once the zoom passes the whole-page limit.
                property rect detailRect: Qt.rect(0, 0, 0, 0)
                readonly property bool showsDetail: viewer.renderZoom > AppPdfViewerSizeRules.wholePageRenderScale
                                                    && detailRect.width > 0 && detailRect.height > 0

                objectName: "pdfViewerPage" + index
                x: Math.round(pageRect.x * controller.zoom * viewer.devicePixelRatio) / viewer.devicePixelRatio
                y: Math.round(pageRect.y * controller.zoom * viewer.devicePixelRatio) / viewer.devicePixelRatio
                width: pageRect.width * controller.zoom
                height: pageRect.height * controller.zoom

                Binding {
                    target: pageItem
                    property: "detailRect"
                    value: controller.zoom, controller.centre, controller.visiblePagePart(pageItem.index)
                    when: viewer.settled
                    restoreMode: Binding.RestoreNone
                }

                // The renderer leaves unpainted areas transparent: a page is white paper.
                Rectangle {
                    anchors.fill: parent
                    color: "#FFFFFF"
                }

                AppPdfPageImage {
                    objectName: "pdfViewerPageImage"
                    anchors.fill: parent
                    controller: viewer.controller
                    pageIndex: pageItem.index
                    renderSize: Qt.size(Math.ceil(pageItem.pageRect.width * pageItem.wholeScale * viewer.devicePixelRatio),
                                        Math.ceil(pageItem.pageRect.height * pageItem.wholeScale * viewer.devicePixelRatio))
                }

                // Beyond the whole-page limit only the part on screen is rendered sharper, in
                // whole device pixels.
                AppPdfPageImage {
                    objectName: "pdfViewerPageDetail"
                    readonly property real stretch: viewer.controller.zoom / viewer.renderZoom
                    readonly property real ratio: viewer.devicePixelRatio
                    readonly property real partLeft: Math.floor(pageItem.detailRect.x * ratio) / ratio
                    readonly property real partTop: Math.floor(pageItem.detailRect.y * ratio) / ratio
                    readonly property real partRight: Math.ceil((pageItem.detailRect.x + pageItem.detailRect.width) * ratio) / ratio
                    readonly property real partBottom: Math.ceil((pageItem.detailRect.y + pageItem.detailRect.height) * ratio) / ratio
                    visible: pageItem.showsDetail && rendered
                    x: partLeft * stretch
                    y: partTop * stretch
                    width: (partRight - partLeft) * stretch
                    height: (partBottom - partTop) * stretch
                    controller: pageItem.showsDetail ? viewer.controller : null
                    pageIndex: pageItem.index
                    renderSize: Qt.size(Math.ceil(pageItem.pageRect.width * viewer.renderZoom * viewer.devicePixelRatio),
                                        Math.ceil(pageItem.pageRect.height * viewer.renderZoom * viewer.devicePixelRatio))
                    renderClip: Qt.rect(pageItem.detailRect.x * viewer.devicePixelRatio,
                                        pageItem.detailRect.y * viewer.devicePixelRatio,
                                        pageItem.detailRect.width * viewer.devicePixelRatio,
                                        pageItem.detailRect.height * viewer.devicePixelRatio)
                }
            }
        }
    }

    // Gestures over the whole view; the flickable under it still takes drags and the wheel.
    Item {
        objectName: "pdfViewerGestures"
        anchors.fill: parent
        visible: flick.visible

        TapHandler {
            objectName: "pdfViewerDoubleTap"
            // Every second tap of a quick series, so that a second double tap right after the
            // first (taps three and four) zooms back.
            onTapped: (eventPoint) => {
                if (tapCount >= 2 && tapCount % 2 === 0)
                    controller.doubleTap(eventPoint.position)
            }
        }

        PinchHandler {
            id: pinch
            target: null
            property real previousScale: 1
            onActiveChanged: {
                previousScale = 1
                if (!active)
                    controller.interactionEnded()
            }
            onActiveScaleChanged: {
                if (!active || previousScale <= 0)
                    return
                controller.zoomBy(activeScale / previousScale, centroid.position)
                previousScale = activeScale
            }
        }

        WheelHandler {
            acceptedModifiers: Qt.ControlModifier
            target: null
            onWheel: (event) => {
                controller.zoomBy(Math.pow(2, event.angleDelta.y / 720), Qt.point(event.x, event.y))
                controller.interactionEnded()
            }
        }
    }
}
