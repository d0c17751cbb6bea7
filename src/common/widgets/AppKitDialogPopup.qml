import QtQuick
import QtQuick.Controls
import Quorvalin

// The popup of AppKitDialog over the whole window: the content in AppKitDialogFrame, centred
// over the kit's barrier, which dismisses the dialog when tapped. Made by AppKitDialog.
Popup {
    id: popup

    // The content: a component, or the QML file at contentUrl made with contentProperties. A
    // content with a `dialogFrame` property gets the frame (and so the dialog's text styles).
    property Component contentComponent: null
    property url contentUrl
    property var contentProperties: ({})
    readonly property AppPopupPresentation presentation: presentationItem
    property Item content: null

    readonly property bool isDark: AppSettings.isDark
    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property real windowWidth: parent ? parent.width : 0
    readonly property real windowHeight: parent ? parent.height : 0
    // 0 hidden, 1 shown; the enter and exit transitions run it.
    property real progress: 0
    property bool closing: false

    function closeOnce() {
        if (closing)
            return
        closing = true
        close()
    }

    objectName: "appKitDialog"
    x: 0
    y: 0
    width: windowWidth
    height: windowHeight
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    background: null
    Overlay.modal: Item {}

    enter: Transition {
        NumberAnimation { property: "progress"; from: 0; to: 1; duration: 200; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "progress"; from: 1; to: 0; duration: 200; easing.type: Easing.InCubic }
    }

    onAboutToHide: {
        closing = true
        presentationItem.dismiss()
    }

    Component.onCompleted: {
        const component = contentComponent ? contentComponent : Qt.createComponent(contentUrl)
        content = component.createObject(frame.contentHolder, contentProperties)
        if (!content) {
            console.warn("The dialog's content could not be made: " + component.errorString())
            return
        }
        if ("dialogFrame" in content)
            content.dialogFrame = frame
    }

    contentItem: AppPopupPresentation {
        id: presentationItem

        maxContentHeight: Math.max(0, popup.windowHeight - 48 - 2 * frame.padding)
        onEnded: popup.closeOnce()

        Rectangle {
            objectName: "kitDialogBarrier"
            anchors.fill: parent
            color: popup.kit.colors.barrier
            opacity: popup.progress

            MouseArea {
                anchors.fill: parent
                onClicked: presentationItem.dismiss()
            }
        }

        // Taps on the dialog stay on it.
        MouseArea { anchors.fill: frame }
        AppKitDialogFrame {
            id: frame
            objectName: "kitDialogFrame"
            isDark: popup.isDark
            anchors.centerIn: parent
            width: AppKitDialog.frameWidth(popup.windowWidth)
            height: implicitHeight
            maxContentHeight: presentationItem.maxContentHeight
            opacity: popup.progress
            scale: 0.96 + 0.04 * popup.progress
        }
    }
}
