import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import QtQuick.Window
import Quorvalin

// The full-screen crop editor: the user pans and zooms the picked image under a fixed frame and
// confirms; finished() gives the JPEG of the framed part, or null when the user goes back (or
// the page goes away any other way). Opened from C++ with ImageCropEditorPage::open.
Item {
    id: page

    // The encoded source image.
    property var sourceBytes
    property bool isDark: false
    property imageCropExportConfig config: ImageCropEditorPresets.userProfilePhotoConfig()
    property imageCropEditorLabels labels: ImageCropEditorPresets.userProfilePhotoLabels()
    // The window's bottom padding (safe area); 0 on the desktop.
    property real bottomViewPadding: 0
    // Device pixels per logical pixel; the screen's unless set.
    property real devicePixelRatio: Screen.devicePixelRatio

    property bool loading: true
    // The frame laid out last, in crop-area coordinates; none until the first layout.
    property rect lastFrame: Qt.rect(0, 0, 0, 0)
    property bool hasFrame: false
    readonly property alias controller: controller

    property bool completed: false
    signal finished(var bytes)

    objectName: "imageCropEditorPage"

    function complete(result) {
        if (completed)
            return
        completed = true
        finished(result)
    }

    function popSelf() {
        const stack = page.StackView.view
        if (stack && stack.currentItem === page && stack.depth > 1)
            stack.pop()
    }

    function leave() {
        complete(null)
        popSelf()
    }

    function confirmCrop() {
        if (!hasFrame || controller.exporting)
            return
        controller.confirmCrop(lastFrame)
    }

    ImageCropEditorController {
        id: controller
        config: page.config
        onLoadingFinished: page.loading = false
        onExported: (bytes) => {
            page.complete(bytes)
            page.popSelf()
        }
        onExportFailed: (cropError) => AppSnackBar.show(
                            page, LabelTranslation.translate(cropError ? page.labels.cropError : page.labels.uploadError),
                            AppSnackBarType.Alert)
    }

    Component.onCompleted: controller.startLoading(sourceBytes)
    Component.onDestruction: {
        complete(null)
        controller.dispose()
    }
    StackView.onRemoved: complete(null)

    Rectangle {
        anchors.fill: parent
        visible: page.loading
        color: AppSurfaceColors.scaffold(page.isDark)

        AppCircularProgress {
            objectName: "imageCropLoading"
            anchors.centerIn: parent
            size: 16
            strokeWidth: 2
            color: AppUiColorConstants.textMuted(page.isDark)
        }
    }

    Loader {
        anchors.fill: parent
        active: !page.loading
        sourceComponent: AppPageScaffold {
            id: scaffold
            isDark: page.isDark
            insetMode: AppGlassInsetMode.Layout
            bottomPadding: page.bottomViewPadding
            topBar: AppNestedPageHeader {
                isDark: page.isDark
                title: LabelTranslation.translate(page.labels.title)
                showsBack: true
                backAction: page.leave
            }

            ColumnLayout {
                anchors.fill: parent
                anchors.topMargin: scaffold.contentTopPadding
                spacing: 0

                Item {
                    id: cropArea
                    objectName: "imageCropArea"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true

                    readonly property bool ready: controller.hasImage && controller.viewportReady

                    function relayout() {
                        if (width <= 0 || height <= 0)
                            return
                        const frame = controller.computeCropRect(Qt.size(width, height))
                        page.lastFrame = frame
                        page.hasFrame = true
                        controller.syncViewport(frame, page.devicePixelRatio)
                    }

                    onWidthChanged: relayout()
                    onHeightChanged: relayout()
                    Component.onCompleted: relayout()
                    Connections {
                        target: controller
                        function onImageChanged() { cropArea.relayout() }
                    }
                    Connections {
                        target: page
                        function onDevicePixelRatioChanged() { cropArea.relayout() }
                    }

                    Rectangle {
                        anchors.fill: parent
                        color: "#000000"
                    }

                    AppCircularProgress {
                        objectName: "imageCropAreaProgress"
                        anchors.centerIn: parent
                        visible: !cropArea.ready
                        size: 16
                        strokeWidth: 2
                        color: "#FFFFFF"
                    }

                    ImageCropImageView {
                        objectName: "imageCropImage"
                        visible: cropArea.ready
                        x: 0
                        y: 0
                        width: controller.displayImageSize.width
                        height: controller.displayImageSize.height
                        image: controller.previewImage
                        transform: Matrix4x4 { matrix: controller.matrix }
                    }

                    ImageCropOverlayPainter {
                        objectName: "imageCropOverlay"
                        anchors.fill: parent
                        visible: cropArea.ready
                        frameRect: page.lastFrame
                        frameShape: page.config.frameShape
                        outlineColor: AppUiColorConstants.actionBg(page.isDark)
                    }

                    DragHandler {
                        id: drag
                        target: null
                        property vector2d previous: Qt.vector2d(0, 0)
                        // Pans from where the drag took over, so no step is applied twice.
                        onActiveChanged: previous = translation
                        onTranslationChanged: {
                            if (!active)
                                return
                            controller.panBy(translation.x - previous.x, translation.y - previous.y)
                            previous = translation
                        }
                    }
                    PinchHandler {
                        target: null
                        property real previousScale: 1
                        onActiveChanged: previousScale = 1
                        onUpdated: {
                            if (!active || previousScale <= 0)
                                return
                            controller.zoomBy(activeScale / previousScale, centroid.position)
                            previousScale = activeScale
                        }
                    }
                    WheelHandler {
                        target: null
                        onWheel: (event) => controller.zoomBy(controller.wheelZoomFactor(event.angleDelta.y),
                                                              Qt.point(event.x, event.y))
                    }
                }

                Text {
                    objectName: "imageCropHint"
                    Layout.fillWidth: true
                    Layout.leftMargin: 24
                    Layout.rightMargin: 24
                    Layout.topMargin: 12
                    Layout.bottomMargin: 12
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 13
                    color: AppUiColorConstants.textMuted(page.isDark)
                    text: LabelTranslation.translate(page.labels.hint)
                }

                AppPrimaryButtonExpanded {
                    objectName: "imageCropConfirm"
                    Layout.leftMargin: 24
                    Layout.rightMargin: 24
                    Layout.bottomMargin: page.bottomViewPadding + 16
                    Layout.preferredHeight: 44
                    isDark: page.isDark
                    text: controller.exporting ? LabelTranslation.translate("please_wait")
                                               : LabelTranslation.translate(page.labels.confirm)
                    pressAction: controller.exporting ? null : page.confirmCrop
                }
            }
        }
    }
}
