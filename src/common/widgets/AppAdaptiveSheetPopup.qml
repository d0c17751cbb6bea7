import QtQuick
import QtQuick.Controls
import Quorvalin

// The popup of AppAdaptiveSheet over the whole window: a bottom sheet in a portrait window, a
// right-hand side sheet in a landscape one. The content is made once and moves between the two
// forms when the window turns, so what was typed survives. Made by AppAdaptiveSheet.
Popup {
    id: popup

    // The content: a component, or the QML file at contentUrl made with contentProperties.
    property Component contentComponent: null
    property url contentUrl
    property var contentProperties: ({})
    // AppAdaptiveSheetOptions as a map.
    property var options: ({})
    readonly property AppPopupPresentation presentation: presentationItem
    property Item content: null

    readonly property real windowWidth: parent ? parent.width : 0
    readonly property real windowHeight: parent ? parent.height : 0
    readonly property bool sideForm: windowWidth > windowHeight
    readonly property var kit: AppSettings.isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    // 0 hidden, 1 shown; the enter and exit transitions run it.
    property real progress: 0
    property bool closing: false

    function closeOnce() {
        if (closing)
            return
        closing = true
        close()
    }

    function place() {
        if (!content)
            return
        content.parent = sideForm ? sideHolder : bottomHolder
    }

    objectName: "appAdaptiveSheet"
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
    onSideFormChanged: place()

    Component.onCompleted: {
        const component = contentComponent ? contentComponent : Qt.createComponent(contentUrl)
        content = component.createObject(sideForm ? sideHolder : bottomHolder, contentProperties)
        if (!content) {
            console.warn("The sheet's content could not be made: " + component.errorString())
            return
        }
        content.width = Qt.binding(() => popup.content && popup.content.parent ? popup.content.parent.width : 0)
        content.height = Qt.binding(() => popup.sideForm ? sideHolder.height
                                                         : Math.min(popup.content.implicitHeight, presentationItem.maxContentHeight))
    }

    contentItem: AppPopupPresentation {
        id: presentationItem

        isSideSheet: popup.sideForm
        maxContentHeight: popup.sideForm ? Infinity
                                         : AppAdaptiveSheet.bottomSheetMaxHeight(popup.windowHeight, keyboardInset, popup.options)
        onEnded: popup.closeOnce()

        // The barrier: black at alpha 128, a tap dismisses.
        Rectangle {
            objectName: "sheetBarrier"
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 128 / 255)
            opacity: popup.progress
            Accessible.role: Accessible.Button
            Accessible.name: "Dismiss"

            MouseArea {
                anchors.fill: parent
                onClicked: presentationItem.dismiss()
            }
        }

        // The side form: full height at the right edge, sliding in from the right.
        Rectangle {
            id: sideFrame
            objectName: "sideSheetFrame"
            visible: popup.sideForm
            width: AppAdaptiveSheet.sideSheetWidth(popup.windowWidth, popup.options)
            height: parent.height
            x: parent.width - width * popup.progress
            color: popup.kit.colors.background
            radius: 18
            clip: true

            // Square right corners: only the left ones are rounded.
            Rectangle {
                anchors.right: parent.right
                width: parent.radius
                height: parent.height
                color: parent.color
            }
            // Taps on the sheet stay on it.
            MouseArea { anchors.fill: parent }
            Item {
                id: sideHolder
                anchors.fill: parent
            }
        }

        // The bottom form: above the keyboard, as high as its content within the limit, sliding up.
        Item {
            id: bottomFrame
            objectName: "bottomSheetFrame"
            visible: !popup.sideForm
            width: parent.width
            height: bottomHolder.height + presentationItem.keyboardInset
            y: parent.height - height * popup.progress

            MouseArea { anchors.fill: parent }
            Item {
                id: bottomHolder
                width: parent.width
                height: popup.content && !popup.sideForm ? popup.content.height : 0
            }
            // The keyboard filler, so the sheet rides on top of the keyboard.
            Rectangle {
                objectName: "keyboardFiller"
                y: bottomHolder.height
                width: parent.width
                height: presentationItem.keyboardInset
                color: popup.kit.colors.background
            }
        }
    }
}
