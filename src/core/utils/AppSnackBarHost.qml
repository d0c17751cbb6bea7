import QtQuick
import QtQuick.Controls
import Quorvalin

// The snack bar view, made by AppSnackBar.show. A popup, so that it lies above pages, sheets
// and dialogs. Slides in from one own height below in 280 ms (ease-out cubic) and out in
// 220 ms (ease-in cubic); a tap dismisses it. Drawn in the colours of the opposite brightness.
Popup {
    id: host

    required property real entry
    required property string message
    required property int snackType
    required property color accent
    property bool isDark: false
    // Linear progress of the motion: 0 below its place, 1 in place.
    property real progress: 0
    property bool dismissing: false
    readonly property real overlayWidth: Overlay.overlay ? Overlay.overlay.width : 0
    readonly property real overlayHeight: Overlay.overlay ? Overlay.overlay.height : 0
    readonly property real sideMargin: AppSnackBar.sideMarginFor(overlayWidth, overlayHeight)

    objectName: "appSnackBar"
    modal: false
    dim: false
    focus: false
    closePolicy: Popup.NoAutoClose
    z: 1000
    padding: 0
    width: Math.min(420, Math.max(0, overlayWidth - 2 * sideMargin), body.implicitWidth)
    height: Math.min(250, body.implicitHeight)
    x: (overlayWidth - width) / 2
    y: overlayHeight - 16 - height
    enter: null
    exit: null

    // Runs at most once: stops the 4 s count, slides out, then removes the entry.
    function dismiss() {
        if (dismissing)
            return
        dismissing = true
        AppSnackBar.dismissStarted(entry)
        entering.stop()
        leaving.duration = 220 * progress
        leaving.start()
    }

    function easedOffset() {
        var t = progress
        // Ease-out cubic while entering, ease-in cubic while leaving.
        var shown = dismissing ? t * t * t : 1 - Math.pow(1 - t, 3)
        return (1 - shown) * height
    }


    Component.onCompleted: {
        // Placed on the window's overlay, whatever item made it.
        parent = Overlay.overlay
        AppSnackBar.registerDismiss(entry, host)
    }
    onOpened: entering.start()

    NumberAnimation { id: entering; target: host; property: "progress"; to: 1; duration: 280 }
    NumberAnimation {
        id: leaving
        target: host
        property: "progress"
        to: 0
        onFinished: AppSnackBar.removeEntry(host.entry, host)
    }

    background: null
    contentItem: Item {
        clip: false
        implicitWidth: body.implicitWidth
        implicitHeight: body.implicitHeight

        Item {
            id: body
            objectName: "appSnackBarBody"
            width: parent.width
            height: parent.height
            implicitWidth: row.implicitWidth + 28
            implicitHeight: row.implicitHeight + 20
            transform: Translate { y: host.easedOffset() }

            // Two soft shadows: 26/255 black 8 down (blur 18), 15/255 black 2 down (blur 6), each
            // drawn as rings that fade outwards (no shader effects: they do not draw everywhere).
            Repeater {
                model: 6
                Rectangle {
                    required property int index
                    anchors.fill: parent
                    anchors.margins: -index * 1.5
                    anchors.topMargin: 8 - index * 1.5
                    anchors.bottomMargin: -8 - index * 1.5
                    radius: 10 + index * 1.5
                    color: Qt.rgba(0, 0, 0, 26 / 255 / 6)
                }
            }
            Repeater {
                model: 3
                Rectangle {
                    required property int index
                    anchors.fill: parent
                    anchors.margins: -index
                    anchors.topMargin: 2 - index
                    anchors.bottomMargin: -2 - index
                    radius: 10 + index
                    color: Qt.rgba(0, 0, 0, 15 / 255 / 3)
                }
            }
            Rectangle {
                anchors.fill: parent
                radius: 10
                color: AppSurfaceColors.card(!host.isDark)
                border.width: 1
                // The border of the opposite surface: dark on a light theme, light on a dark one.
                border.color: host.isDark ? "#E2E4EC" : "#2E3550"
            }

            Row {
                id: row
                anchors.centerIn: parent
                spacing: 8

                AppFontIcon {
                    objectName: "appSnackBarIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: host.snackType === AppSnackBarType.Info ? AppIcons.info
                         : host.snackType === AppSnackBarType.Warning ? AppIcons.warning
                         : AppIcons.alert
                    size: 18
                    color: host.accent
                }
                Text {
                    id: messageLabel
                    objectName: "appSnackBarMessage"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, 420 - 28 - 26, Math.max(0, host.overlayWidth - 2 * host.sideMargin - 28 - 26))
                    text: host.message
                    wrapMode: Text.WordWrap
                    maximumLineCount: 8
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignHCenter
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: AppUiColorConstants.textPrimary(!host.isDark)
                }
            }

            MouseArea {
                anchors.fill: parent
                onClicked: host.dismiss()
            }
        }
    }
}
